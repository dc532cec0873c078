// The JSON reader under every save, preference, profile node, manifest, calendar, level and replay.
#include "engine/data/json.h"

#include "support/fuzz_support.h"

using namespace ember;

std::vector<std::string> fuzz::Seeds() {
  std::vector<std::string> seeds{
      fuzz::ShippedFile("config/BundlesConfig.json"), fuzz::ContentFile("game-p1/settings/events_calendar_v2.dat"),
      fuzz::ShippedFile("_BrantokeSaves/Ch01Day2_Intro.json"), fuzz::ShippedFile("Level_Assets/level_1.json")};
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Json json;
  if (!fuzz::Reads([&] { json = Json::Parse(fuzz::Text(data, size), "input"); })) return 0;
  // What is written must read back, and then be written alike.
  for (const int indent : {-1, 1}) {
    const std::string written = json.Dump(indent);
    std::string again;
    if (!fuzz::Reads([&] { again = Json::Parse(written, "written").Dump(indent); })) {
      fuzz::Fault("written JSON does not read back: " + written.substr(0, 400));
    }
    if (again != written) fuzz::Fault("JSON is written differently the second time: " + written.substr(0, 400));
  }
  return 0;
}
