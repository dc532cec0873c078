/*
 * Builds asset packs from a map of paths to bytes and can put one in force as a newer version of a
 * known bundle. The pack owns its copy of the files, so the test's map need not outlive the call.
 */
#include "support/game/memory_pack.h"

#include <gtest/gtest.h>

#include "foundation/bundles/bundles_collection.h"

namespace ember {
namespace {

class MemoryFiles final : public AssetFiles {
 public:
  explicit MemoryFiles(FilesByPath files) : _files(std::move(files)) {}

  bool Contains(const std::string& path) const override { return _files.contains(path); }

  std::optional<std::string> Read(const std::string& path) const override {
    return Contains(path) ? std::optional(_files.at(path)) : std::nullopt;
  }

  std::vector<std::string> List(const std::string& folder) const override {
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : _files) {
      // The added slash keeps to whole folder names: "ui" lists "ui/a.json" but not
      // "uikit/a.json". An empty folder lists everything.
      if (folder.empty() || path.starts_with(folder + "/")) paths.push_back(path);
    }
    return paths;
  }

 private:
  FilesByPath _files;
};

}  // namespace

std::shared_ptr<AssetPack> MemoryPack(FilesByPath files) {
  return std::make_shared<AssetPack>(std::make_unique<MemoryFiles>(std::move(files)), "bundle:");
}

void ApplyBundleOf(const std::string& id, FilesByPath files) {
  BundlesCollection& bundles = BundlesCollection::SharedInstance();
  BundleVersionAsset version;
  version.Id = id;
  // One above the present version, so the bundle counts as an update. The id must already be known
  // to the collection.
  version.VersionCode = bundles.FindAsset(id)->VersionCode + 1;
  ASSERT_TRUE(bundles.ApplyBundle(&version, MemoryPack(std::move(files))));
  bundles.OverrideAll();
}

}  // namespace ember
