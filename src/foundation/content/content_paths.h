/// Addresses on the content server, below `EngineSettings::contentUrl`. Those of folders end in "/".
#pragma once

#include <optional>
#include <string>

#include "engine/core/run_local.h"

namespace ember {

struct BundlePropertiesVersion;

class ContentPaths final {
 public:
  static constexpr const char* RESOURCE_MAIN = "main";
  static constexpr const char* BUNDLES_SUB = "bundles";
  static constexpr const char* BUNDLE_IOS = "Ios";
  static constexpr const char* BUNDLE_ANDROID = "Android";
  static constexpr const char* BUNDLE_OSX = "OSX";

  /// Selects the development folders. Set once, at start-up.
  static inline RunLocal<bool> IsDevContent;

  /// The folder of the bundles.
  static std::string GetCDN();
  /// The folder of the settings files.
  static std::string GetSettingCDN();
  /// Every build of the game shares one platform folder.
  static std::string GetOS() { return BUNDLE_ANDROID; }
  static std::string GetResourceType() { return RESOURCE_MAIN; }

  /// The manifest.
  static std::string GetPathToConfig();
  /// The build that the server's manifest has for this app, which is also put in `version`. Without one, the address of
  /// the last download, or a guess. Throws `DataError` when an entry's target is no version.
  static std::string GetPathToBundle(const std::string& bundleName, std::optional<BundlePropertiesVersion>& version);
  /// Throws `DataError` for a target that has more in it than digits and points, and so could lead elsewhere.
  static std::string GetPathToBuild(const std::string& bundleName, const std::string& targetAppVersion);

  /// The preferences that tell of the last bundle that was downloaded and applied.
  static std::string LastHashKey(const std::string& bundleName) { return "save_bundle_last_hash_" + bundleName; }
  static std::string LastLinkKey(const std::string& bundleName) { return "save_bundle_last_link_" + bundleName; }
};

}  // namespace ember
