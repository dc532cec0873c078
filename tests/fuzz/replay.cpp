// A replay file, from the data folder or an error report.
#include "puzzle/rules/replay/replay_data.h"
#include "support/fuzz_support.h"

using namespace ember;

// One replay with a byte order mark in front, one action of each of four kinds, a timing for each
// action and two random numbers.
std::vector<std::string> fuzz::Seeds() {
  return {
      "\xEF\xBB\xBF"
      R"({"_actions":[{"_from":{"X":1,"Y":2},"_to":{"X":2,"Y":2},"$type":"MatchThree.Orrowind.Replay.SwapAction"},)"
      R"({"_pressed":null,"_selected":{"X":4,"Y":8},"$type":"MatchThree.Orrowind.Replay.TapAction"},)"
      R"({"_clickedSlotPos":{"X":3,"Y":1},"$type":"MatchThree.Orrowind.Replay.ClickAction"},)"
      R"({"_buttonIndex":1,"$type":"MatchThree.Orrowind.Replay.ButtonClickAction"}],)"
      R"("_timings":[1.5,0.0166666675359011,2,3],"_randoms":[5.0,0.123456789012346],"_boosterData":null,)"
      R"("LevelName":"Level_1","DevInfo":{"ver":12,"commit":"abc"},"Seed":417})"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartEngine();
  std::unique_ptr<ReplayData> replay;
  // Input that is refused ends the run quietly; from here on the replay is one the game would
  // accept.
  if (!fuzz::Reads([&] { replay = ReplayData::Parse(fuzz::Text(data, size), "replay"); })) return 0;
  std::string written;
  if (!fuzz::Reads([&] { written = replay->ToJson(); })) return 0;
  std::unique_ptr<ReplayData> again;
  // Refusing this text is a fault, unlike refusing the input, because ToJson wrote it.
  if (!fuzz::Reads([&] { again = ReplayData::Parse(written, "written replay"); })) {
    fuzz::Fault("the replay does not read back as it was written: " + written.substr(0, 400));
  }
  // Compares the numbers of steps and of random values, not their contents.
  if (again->Length() != replay->Length() || again->RandomCount() != replay->RandomCount()) {
    fuzz::Fault("the replay loses steps when written: " + written.substr(0, 400));
  }
  return 0;
}
