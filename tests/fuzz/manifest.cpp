// The manifest of the bundles that the content server sends, and the text that lies beside a bundle in its stead.
#include "engine/assets/bundle_archive.h"
#include "foundation/content/bundles_config.h"
#include "foundation/content/companion_file.h"
#include "support/fuzz_support.h"

using namespace ember;

// Two manifests and one companion text, so that the fuzzer starts from both formats the target
// reads.
std::vector<std::string> fuzz::Seeds() {
  fuzz::StartEngine();
  BundlePropertiesVersion build;
  build.hash = "0123456789abcdef0123456789abcdef";
  return {fuzz::ShippedFile("config/BundlesConfig.json"),
          fuzz::ContentFile("game-p1/bundles/Android/BundlesConfig.json"), CompanionFile::Write("rewards", build)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartEngine();
  const std::string_view text = fuzz::Text(data, size);
  fuzz::ReadAndRoundTrip<BundlesConfig>(text, "BundlesConfig.json");
  BundlesConfig manifest;
  // The same text is read again to get a manifest to query. The names come from its own list, so
  // the lookups work on entries that exist, and each has its own Reads so that one refusal does
  // not skip the next.
  if (fuzz::Reads([&] { manifest = FromJson<BundlesConfig>(text, "BundlesConfig.json"); })) {
    for (const BundleProperties& bundle : manifest.list) {
      fuzz::Reads([&] { manifest.TryGetLastVersion(bundle.name); });
      fuzz::Reads([&] { manifest.GetPropertyBundleVersion(bundle.name); });
      fuzz::Reads([&] { bundle.TryGetVersion("1.0.0"); });
    }
  }
  // Tried on every input, whether or not it read as a manifest.
  fuzz::Reads([&] { BundleHash::Parse(CompanionFile::ReadHashText(text)); });
  return 0;
}
