/*
 * Turns a folder into a published build. Publish packs the files in memory, checks the archive,
 * describes it from its "version.json" and enters that into the manifest, also in memory. Only
 * then does it write: the archive, its companion file and the manifest, in that order. Checks that
 * can refuse a bundle belong before the first write.
 */
#include "pack_bundle/publish.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "engine/assets/bundle_archive.h"
#include "engine/engine.h"
#include "foundation/bundles/bundles_collection.h"
#include "foundation/bundles/version_xyz.h"
#include "foundation/content/bundle_check.h"
#include "foundation/content/companion_file.h"
#include "foundation/content/content_paths.h"
#include "foundation/files.h"
#include "platform/file_system.h"
#include "platform/platform.h"

namespace ember::pack_bundle {
namespace {

namespace fs = std::filesystem;

// The listed paths are relative to `folder` and become the names in the archive. One unreadable
// file fails the whole run, so that no bundle goes out with a file left out.
BundleArchive::Files ReadFolder(const std::string& folder) {
  const FileSystem& disk = CurrentPlatform().GetFiles();
  BundleArchive::Files files;
  for (const std::string& path : disk.List(folder)) {
    std::optional<std::string> bytes = disk.Read(fmt::format("{}/{}", folder, path));
    if (!bytes) throw DataError(fmt::format("{}/{} cannot be read", folder, path));
    files[path] = std::move(*bytes);
  }
  if (!files.contains("version.json")) throw DataError(fmt::format("{} has no version.json", folder));
  return files;
}

// A manifest that is not there counts as an empty one, so the first bundle can be published into a
// new content folder.
BundlesConfig ReadManifest(const std::string& path) {
  const std::optional<std::string> text = FileManager::ReadTextFromFile(path);
  return text ? FromJson<BundlesConfig>(*text, path) : BundlesConfig();
}

// Keeps at most one build for a target, and a list in ascending order stays so. With builds for
// 1.2.0, 1.3.0 and 1.4.0, a new one for 1.3.0 removes the old one and goes in before 1.4.0. When
// no target is later, it goes to the end.
void Enter(BundlesConfig& manifest, const std::string& name, const BundlePropertiesVersion& build) {
  // Added before the search below, whose result is used without a test for the end.
  if (!manifest.GetProperty(name)) manifest.list.push_back({.name = name});
  auto& builds = std::ranges::find(manifest.list, name, &BundleProperties::name)->versions;
  std::erase_if(builds, [&](const auto& other) { return other.targetAppVersion == build.targetAppVersion; });
  const VersionXYZ target(build.targetAppVersion);
  const auto isLater = [&](const auto& other) { return VersionXYZ(other.targetAppVersion) > target; };
  builds.insert(std::ranges::find_if(builds, isLater), build);
}

/// Not through the game's files, which only their owner can read: a web server must read these.
void WritePublic(const std::string& path, std::string_view bytes) {
  fs::create_directories(fs::path(path).parent_path());
  // Written beside its destination and then renamed over it, so that a reader meets the old file
  // or the new one, but not half of one.
  const std::string temporary = path + ".new";
  std::ofstream file(temporary, std::ios::binary);
  file << bytes;
  // Closing flushes what is still buffered, so the one test after it covers opening, writing and
  // closing.
  file.close();
  if (!file) throw FileError(fmt::format("cannot write {}", temporary));
  fs::rename(temporary, path);
}

}  // namespace

Published Publish(const std::string& folder, const std::string& targetAppVersion) {
  const std::string bytes = BundleArchive::Pack(ReadFolder(folder));
  // Opened from the packed bytes, so that the checks see exactly what will be written.
  const BundleArchive archive(bytes);
  CheckBundle(archive);
  const auto version = archive.Open(folder)->Load<BundleVersionAsset>("version");
  const BundleVersionAsset* builtIn = version ? BundlesCollection::SharedInstance().FindAsset(version->Id) : nullptr;
  if (!builtIn) throw DataError("version.json names no bundle of the game");

  BundlePropertiesVersion build;
  // Without a given target the two versions compared below are the same, and that check passes.
  build.targetAppVersion = targetAppVersion.empty() ? version->MinVersionApp : targetAppVersion;
  build.versionBundle = version->VersionCode;
  build.size = std::ssize(bytes);
  build.hash = BundleHash::Of(bytes).Text();
  // Counted before the text is used as a version: "1.4" has one dot and is refused.
  if (std::ranges::count(build.targetAppVersion, '.') != 2) throw DataError("the target must be a version, x.y.z");
  if (VersionXYZ(version->MinVersionApp) > VersionXYZ(build.targetAppVersion)) {
    throw DataError("the target is older than the bundle's MinVersionApp");
  }

  const std::string path = ContentPaths::GetPathToBuild(builtIn->Id, build.targetAppVersion);
  // Read and changed before the first write, so that a failure in either step leaves the content
  // folder as it was.
  BundlesConfig manifest = ReadManifest(ContentPaths::GetPathToConfig());
  Enter(manifest, builtIn->Id, build);

  // The manifest last, so that it never names what is not there yet.
  WritePublic(path, bytes);
  WritePublic(CompanionFile::PathFor(path), CompanionFile::Write(builtIn->Id, build));
  WritePublic(ContentPaths::GetPathToConfig(), WriteValue(manifest).Dump(2) + "\n");
  return {path, build};
}

}  // namespace ember::pack_bundle
