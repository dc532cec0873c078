/*
 * Holds the built-in and the server's manifest for the run and answers from them which build of a
 * bundle fits the running app and whether it has to be applied. Both are filled on first use, the
 * server's from its saved file or, without a usable one, as a copy of the built-in one. Lookups go
 * from the bundle's name to its builds and on to the last that fits the app. The numbers found
 * this way, or that of the content in force, are then compared.
 */
#include "foundation/content/bundles_config.h"

#include <algorithm>

#include "engine/core/date_time.h"
#include "engine/engine.h"
#include "foundation/bundles/bundle_asset_wrapper.h"
#include "foundation/bundles/bundles_collection.h"
#include "foundation/bundles/version_xyz.h"
#include "foundation/content/content_paths.h"
#include "foundation/files.h"
#include "foundation/paths.h"

namespace ember {
namespace {

RunLocal<std::optional<BundlesConfig>> localInstance;
RunLocal<std::optional<BundlesConfig>> serverInstance;

BundlesConfig LoadBuiltIn() {
  const auto read = [](const std::string& suffix) {
    return BuiltInAssets().ReadFile(fmt::format("config/{}{}.json", BundlesConfig::FileName, suffix)).value_or("");
  };
  // The platform's own file comes first, "config/BundlesConfig_Android.json", and the common
  // "config/BundlesConfig.json" is read only when that one is missing or empty. Without usable
  // text the manifest is empty.
  std::string text = read("_" + ContentPaths::GetOS());
  if (text.empty()) text = read("");
  try {
    if (!text.empty()) return FromJson<BundlesConfig>(text);
  } catch (const DataError&) {
    Log::MessageImportant("BundlesConfig: exception in loading local json file.");
  }
  return {};
}

}  // namespace

BundlePropertiesVersion::BundlePropertiesVersion()
    : targetAppVersion(Engine::Current().Settings().appVersion),
      data(DateTime::LocalNow().Format("MM/dd/yyyy HH:mm:ss")) {}

void BundlePropertiesVersion::Describe(Fields& fields) {
  fields("targetAppVersion", targetAppVersion);
  fields("versionBundle", versionBundle);
  fields("size", size);
  fields("hash", hash);
  fields("data", data);
}

std::optional<BundlePropertiesVersion> BundleProperties::TryGetVersion(std::string_view version) const {
  // The search runs from the back and stops at the first fit, so it relies on the order of the
  // list. With targets 1.0.0, 1.2.0 and 2.0.0, app 1.5.0 passes over 2.0.0 and gets 1.2.0. The
  // result is a copy, so it outlives a change of manifest.
  const auto newest = std::find_if(versions.rbegin(), versions.rend(), [&](const BundlePropertiesVersion& build) {
    return VersionXYZ(build.targetAppVersion) <= VersionXYZ(version);
  });
  return newest == versions.rend() ? std::nullopt : std::optional(*newest);
}

void BundleProperties::Describe(Fields& fields) {
  fields("name", name);
  fields("versions", versions);
}

const BundlesConfig& BundlesConfig::LocalInstance() {
  std::optional<BundlesConfig>& local = *localInstance;
  if (!local) local = LoadBuiltIn();
  return *local;
}

const BundlesConfig& BundlesConfig::ServerInstance() {
  std::optional<BundlesConfig>& server = *serverInstance;
  // With no saved file both manifests list the same builds, so no bundle looks newer on the
  // server.
  if (!server) server = Extensions::Load(Paths::BundlesConfig(), LocalInstance());
  return *server;
}

void BundlesConfig::SetLocalInstance(std::optional<BundlesConfig> manifest) { *localInstance = std::move(manifest); }

void BundlesConfig::SetServerInstance(std::optional<BundlesConfig> manifest) { *serverInstance = std::move(manifest); }

const BundleProperties* BundlesConfig::GetProperty(std::string_view bundleName) const {
  const auto found = std::ranges::find(list, bundleName, &BundleProperties::name);
  return found == list.end() ? nullptr : &*found;
}

std::optional<BundlePropertiesVersion> BundlesConfig::TryGetLastVersion(std::string_view bundleName) const {
  const BundleProperties* properties = GetProperty(bundleName);
  return properties ? properties->TryGetVersion(Engine::Current().Settings().appVersion) : std::nullopt;
}

int BundlesConfig::GetPropertyBundleVersion(std::string_view name) const {
  if (const auto build = TryGetLastVersion(name)) return build->versionBundle;
  const BundleVersionAsset* inForce = BundlesCollection::SharedInstance().GetVersion(name);
  return inForce ? inForce->VersionCode : -1;
}

int BundlesConfig::GetPropertyBundleVersion(BundleTypes type) const {
  return GetPropertyBundleVersion(BundleAssetWrapperBase::GetBundleAssetName(type));
}

bool BundlesConfig::IsLocalVersionDominate(std::string_view bundleName) const {
  const int server = ServerInstance().GetPropertyBundleVersion(bundleName);
  const int local = GetPropertyBundleVersion(bundleName);
  // A tie counts as local: server 7 against local 7 gives true, server 8 against local 7 gives
  // false.
  if (local < server) return false;
  Log::MessageImportant(
      fmt::format("IsLocalVersionDominate. Version bundle asset is older: {} Local version: {}", server, local));
  return true;
}

bool BundlesConfig::ApplyBundle(const BundleVersionAsset* version, std::shared_ptr<AssetPack> bundle) const {
  // Without a version record there is nothing to compare, and the collection decides.
  if (version && IsLocalVersionDominate(version->Id)) return true;
  return BundlesCollection::SharedInstance().ApplyBundle(version, std::move(bundle));
}

void BundlesConfig::Describe(Fields& fields) { fields("list", list); }

}  // namespace ember
