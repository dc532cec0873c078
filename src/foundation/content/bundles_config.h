/// The manifest: which builds of each bundle there are. One is built in, and the last one that the server sent is kept
/// in a file; a bundle is fetched when the server's has a higher number for it.
///
/// Whatever picks a build throws `DataError` when it meets a target that is no version.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ember {

class AssetPack;
class BundleVersionAsset;
class Fields;
enum class BundleTypes;

/// One build of a bundle.
struct BundlePropertiesVersion {
  /// For the running app, dated now.
  BundlePropertiesVersion();

  std::string targetAppVersion;
  int versionBundle = 0;
  std::int64_t size = 0;
  std::string hash;
  /// When it was made.
  std::string data;

  void Describe(Fields& fields);
};

struct BundleProperties {
  std::string name;
  /// Oldest target first.
  std::vector<BundlePropertiesVersion> versions;

  /// The last build whose target is, in each of its three numbers, at most the app `version`.
  std::optional<BundlePropertiesVersion> TryGetVersion(std::string_view version) const;

  void Describe(Fields& fields);
};

class BundlesConfig final {
 public:
  static constexpr const char* FileName = "BundlesConfig";
  static std::string FileNameWithExt() { return std::string(FileName) + ".json"; }

  /// Both are read on first use, and again after they were set to nothing. Do not keep them.
  static const BundlesConfig& LocalInstance();
  static const BundlesConfig& ServerInstance();
  static void SetLocalInstance(std::optional<BundlesConfig> manifest);
  static void SetServerInstance(std::optional<BundlesConfig> manifest);

  std::vector<BundleProperties> list;

  /// Null when it is not listed. Case counts.
  const BundleProperties* GetProperty(std::string_view bundleName) const;
  /// The build for the running app.
  std::optional<BundlePropertiesVersion> TryGetLastVersion(std::string_view bundleName) const;
  /// The number of that build, else that of the content in force, else -1.
  int GetPropertyBundleVersion(std::string_view name) const;
  int GetPropertyBundleVersion(BundleTypes type) const;

  // These two are asked of the built-in manifest.

  /// Whether the server has nothing newer.
  bool IsLocalVersionDominate(std::string_view bundleName) const;
  /// As `BundlesCollection::ApplyBundle`, but a bundle that is not needed succeeds without being applied.
  bool ApplyBundle(const BundleVersionAsset* version, std::shared_ptr<AssetPack> bundle) const;

  void Describe(Fields& fields);
};

}  // namespace ember
