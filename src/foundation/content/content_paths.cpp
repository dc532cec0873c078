/*
 * Builds each address from the configured content server, the folder of the development or
 * production content, and the platform. For a bundle the server's manifest is asked first; the
 * link saved in the preferences, and failing that a plain path under the platform folder, serve
 * only when it has no build for this app.
 */
#include "foundation/content/content_paths.h"

#include "engine/assets/preferences.h"
#include "engine/core/error.h"
#include "engine/engine.h"
#include "foundation/content/bundles_config.h"

namespace ember {
namespace {

constexpr std::string_view CDN_PROD = "/game-p1/bundles/";
constexpr std::string_view CDN_DEV = "/content-dev-1/bundles/";
constexpr std::string_view CDN_SETTINGS_PROD = "/game-p1/settings/";
constexpr std::string_view CDN_SETTINGS_DEV = "/content-dev-1/settings/";

std::string OnServer(std::string_view path) {
  std::string base = Engine::Current().Settings().contentUrl;
  // The paths begin with "/", so one at the end of the base would be doubled.
  if (base.ends_with('/')) base.pop_back();
  return base.append(path);
}

}  // namespace

std::string ContentPaths::GetCDN() { return OnServer(*IsDevContent ? CDN_DEV : CDN_PROD); }

std::string ContentPaths::GetSettingCDN() { return OnServer(*IsDevContent ? CDN_SETTINGS_DEV : CDN_SETTINGS_PROD); }

std::string ContentPaths::GetPathToConfig() { return GetCDN() + GetOS() + "/" + BundlesConfig::FileNameWithExt(); }

std::string ContentPaths::GetPathToBundle(const std::string& bundleName,
                                          std::optional<BundlePropertiesVersion>& version) {
  version = BundlesConfig::ServerInstance().TryGetLastVersion(bundleName);
  if (version) return GetPathToBuild(bundleName, version->targetAppVersion);
  return Prefs().GetString(LastLinkKey(bundleName), GetCDN() + GetOS() + "/" + bundleName);
}

std::string ContentPaths::GetPathToBuild(const std::string& bundleName, const std::string& targetAppVersion) {
  // The target can come from the server's manifest and becomes a folder name: "1.2.0" passes,
  // while "../x" and ".." are refused.
  if (targetAppVersion.find_first_not_of("0123456789.") != std::string::npos || targetAppVersion.starts_with('.')) {
    throw DataError(fmt::format("\"{}\" is not a version", targetAppVersion));
  }
  // For bundle "town" and target 1.2.0 the part after the CDN folder is
  // "Android/bundles/town/1.2.0/main/town".
  return fmt::format("{}{}/{}/{}/{}/{}/{}", GetCDN(), GetOS(), BUNDLES_SUB, bundleName, targetAppVersion,
                     GetResourceType(), bundleName);
}

}  // namespace ember
