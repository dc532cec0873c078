// A downloaded bundle: the archive, then the trial of every asset, template and text in it that comes before the game
// takes it.
#include "engine/assets/bundle_archive.h"
#include "foundation/content/bundle_check.h"
#include "support/fuzz_support.h"

using namespace ember;

/// A small bundle of rewards, and one with a level, a configuration and a text table from the shipped files.
std::vector<std::string> fuzz::Seeds() {
  const BundleArchive::Files rewards{
      {"version.json",
       R"({"$type": "BundleVersionAsset", "Id": "rewards", "MinVersionApp": "1.0.0", "VersionCode": 2})"},
      {"GameConfig.json", R"({"$type": "GameConfigManager", "_buyFiveLivesGold": 900})"}};
  BundleArchive::Files shipped{
      {"version.json",
       R"({"$type": "BundleVersionAsset", "Id": "levels", "MinVersionApp": "1.0.0", "VersionCode": 3})"},
      {"Level_Assets/level_1.json", fuzz::ShippedFile("Level_Assets/level_1.json")}};
  for (const std::string& path : fuzz::ShippedFiles("text")) {
    shipped[path] = fuzz::ShippedFile(path);
    break;
  }
  return {BundleArchive::Pack(rewards), BundleArchive::Pack(shipped)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartEngine();
  fuzz::Reads([&] {
    const BundleArchive bundle(fuzz::Text(data, size));
    CheckBundle(bundle);
  });
  return 0;
}
