/*
 * Follows a recording from its first write to its playback: actions, draws and boosters are
 * recorded, saved as JSON under the name "last", loaded by name and replayed into a context. The
 * exact text is checked as well as the round trip, because the format is shared with other tools.
 * Faulty text makes Parse throw a DataError, while Load turns a missing or broken file into null.
 */
#include "puzzle/rules/replay/replay_data.h"

#include "engine/core/error.h"
#include "persistence/boosters/booster_data.h"
#include "platform/file_system.h"
#include "support/engine_test.h"

namespace ember {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Reads and writes replay files through the test platform's file system, in the folder that
// ReplayData itself uses.
class ReplayFile : public EngineTest {
 public:
  // A missing file reads as an empty text, so a test fails on its comparison instead of on an
  // empty optional.
  std::string LastFile() { return platform.files.Read(ReplayData::ReplaysPath() + "/last").value_or(""); }
  void WriteReplay(const std::string& name, const std::string& text) {
    platform.files.Write(ReplayData::ReplaysPath() + "/" + name, text);
  }

  /// A recording with one of each action.
  static void RecordOneOfEach(ReplayData& replay) {
    replay.Record(std::make_unique<SwapAction>(Position{1, 2}, Position{2, 2}), 1.5F);
    // The pressed cell is left out on purpose: it has to survive as null in the file and shows as
    // "-" in the journal.
    replay.Record(std::make_unique<TapAction>(std::nullopt, Position{4, 8}), 2.25F);
    replay.Record(std::make_unique<ButtonClickAction>(3), 2.25F);
    replay.Record(std::make_unique<ClickAction>(Position{0, 0}), 3);
    replay.Record(std::make_unique<ClickControlTapAction>(), 0.1F);
  }
};

/// Tells which actions a context was asked to play.
class Journal final : public ReplayContext {
 public:
  void ReplaySwap(Position from, Position to) override { Note("swap", from, to); }
  void ReplayTap(std::optional<Position> pressed, std::optional<Position> selected) override {
    Note("tap", pressed, selected);
  }
  void ReplayButtonClick(int index) override { text += fmt::format("button {};", index); }
  void ReplayClick(Position cell) override { Note("click", cell, std::nullopt); }
  void ReplayControlTap() override { text += "control tap;"; }

  std::string text;

 private:
  // Writes the action and two cells, with "-" for an absent one; a click has a single cell, so it
  // reads "click 0,0 -;".
  void Note(std::string_view what, std::optional<Position> a, std::optional<Position> b) {
    const auto cell = [](std::optional<Position> p) { return p ? fmt::format("{},{}", p->X, p->Y) : "-"; };
    text += fmt::format("{} {} {};", what, cell(a), cell(b));
  }
};

TEST_F(ReplayFile, IsWrittenAtOnceInTheFormatThatOtherToolsRead) {
  ReplayData replay(417, "Level_3");
  // The constructor alone has written this: nothing is recorded or saved yet. The text starts with
  // the UTF-8 byte order mark.
  EXPECT_THAT(LastFile(),
              StartsWith("\xEF\xBB\xBF{\"_actions\":[],\"_timings\":[],\"_randoms\":[],\"_boosterData\":null,"
                         "\"LevelName\":\"Level_3\",\"DevInfo\":{"));

  replay.Record(std::make_unique<SwapAction>(Position{1, 2}, Position{2, 2}), 1.5F);
  // One sixtieth as a float is slightly too large, which shows once it is written with 15
  // significant digits: 0.0166666675359011. It also follows 1.5 in the file, so timings keep the
  // order of recording and are not sorted.
  replay.Record(std::make_unique<TapAction>(std::nullopt, Position{4, 8}), 1.0F / 60);
  replay.RecordRandomValue(5);
  // Cut to 15 significant digits in the file, as 0.123456789012346, while the whole number 5 is
  // written as "5.0".
  replay.RecordRandomValue(0.123456789012345678);
  BoosterData boosters;
  // GetInfo is given an amount and an unlocked flag here, and the entry it returns is the one that
  // the file must list.
  boosters.GetInfo("GloveBooster", 2, true)->State = BoosterState::Visible;
  replay.RecordBoosterData(boosters);
  replay.Save();

  // These three null fields stand in each action before its "$type", and once more at the end of
  // the whole recording.
  const std::string base = R"("_objectReferences":null,"_serializedStateKeys":null,"_serializedStateValues":null)";
  EXPECT_THAT(LastFile(), HasSubstr(R"({"_actions":[{"_from":{"X":1,"Y":2},"_to":{"X":2,"Y":2},)" + base +
                                    R"(,"$type":"MatchThree.Orrowind.Replay.SwapAction"},)" +
                                    R"({"_pressed":null,"_selected":{"X":4,"Y":8},)" + base +
                                    R"(,"$type":"MatchThree.Orrowind.Replay.TapAction"}],)" +
                                    R"("_timings":[1.5,0.0166666675359011],"_randoms":[5.0,0.123456789012346],)"));
  EXPECT_THAT(LastFile(), HasSubstr(R"("_boosterData":{"Infos":[{"Id":"GloveBooster","Amount":{"valueInt":)"));
  EXPECT_THAT(LastFile(),
              HasSubstr(R"("IsUnlocked":true,"State":"Visible","WillBeUsed":false}],"TemporaryBooster":null})"));
  EXPECT_THAT(LastFile(), HasSubstr(R"(,"Seed":417,)" + base + "}"));
}

TEST_F(ReplayFile, ReadsBackWhatItWrote) {
  // A negative seed and a name with quotes test the sign and the escaping.
  ReplayData replay(-12, "Level \"quoted\"");
  RecordOneOfEach(replay);
  replay.RecordRandomValue(0.5);
  BoosterData boosters;
  boosters.GetInfo("SlingshotBooster", 7, true);
  replay.RecordBoosterData(boosters);
  replay.Save();

  const std::unique_ptr<ReplayData> read = ReplayData::Load("last");
  ASSERT_TRUE(read);
  // Comparing the two texts covers all written fields at once; the journal below then shows that
  // each action came back as its own type.
  EXPECT_EQ(read->ToJson(), replay.ToJson());
  EXPECT_EQ(read->Seed, -12);
  EXPECT_EQ(read->GetBoosterData()->Infos.at(0)->Amount, 7);

  Journal journal;
  // This overload takes only an index, so the recorded times play no part.
  for (int index = 0; index < read->Length(); ++index) read->GetAction(index)->Replay(journal);
  EXPECT_EQ(journal.text, "swap 1,2 2,2;tap - 4,8;button 3;click 0,0 -;control tap;");
}

TEST_F(ReplayFile, GivesAnActionOnlyOnceItsTimeHasCome) {
  ReplayData replay(1, "Level_1");
  RecordOneOfEach(replay);
  // The first action is due at 1.5: at 1.49 there is none yet, and at exactly 1.5 it is given.
  EXPECT_EQ(replay.GetAction(1.49F, 0), nullptr);
  EXPECT_NE(replay.GetAction(1.5F, 0), nullptr);
  // Five actions were recorded, so index 5 is past the end and gives null however late it is.
  EXPECT_EQ(replay.GetAction(100, 5), nullptr);
}

TEST_F(ReplayFile, ChecksDrawsByPositionWithinATolerance) {
  ReplayData replay(1, "Level_1");
  replay.RecordRandomValue(0.25);
  // The tolerance lies between 1e-10 and 1e-8.
  EXPECT_TRUE(replay.IsValidRandomValue(0.25 + 1e-10, 0));
  EXPECT_FALSE(replay.IsValidRandomValue(0.25 + 1e-8, 0));
  // The value is right, but only position 0 has a recorded draw; a position past the end is
  // invalid, not an error.
  EXPECT_FALSE(replay.IsValidRandomValue(0.25, 1));
}

TEST_F(ReplayFile, RefusesWhatIsNotAWholeReplay) {
  const std::string action =
      R"({"_from":{"X":1,"Y":2},"_to":{"X":2,"Y":2},"$type":"MatchThree.Orrowind.Replay.SwapAction"})";
  // Builds a file that is sound except for the actions and timings passed in, so each case made
  // with it has a single fault.
  const auto file = [](const std::string& actions, const std::string& timings, const std::string& rest = {}) {
    return R"({"_actions":[)" + actions + R"(],"_timings":[)" + timings +
           R"(],"_randoms":[0.5],"_boosterData":null,"LevelName":"Level_1","Seed":3)" + rest + "}";
  };
  // Proves that the frame and the action are accepted by themselves; otherwise the cases below
  // could be refused for a reason they do not name.
  ASSERT_NO_THROW(ReplayData::Parse(file(action, "1.0"), "good"));

  // Each case breaks one rule: a known type for each action, as many timings as actions, cells on
  // the board, the required fields, and values of the right kind. Column 9 is off the board, while
  // row 8 is read back without complaint above. The seed 4294967296 is 2^32, one more than 32 bits
  // can hold.
  const struct {
    const char* fault;
    std::string text;
  } kBad[] = {
      {"unknown type", file(R"({"$type":"MatchThree.Orrowind.Replay.ShakeAction"})", "1.0")},
      {"no type", file(R"({"_clickedSlotPos":{"X":1,"Y":1}})", "1.0")},
      {"more timings", file(action, "1.0,2.0")},
      {"fewer timings", file(action + "," + action, "1.0")},
      {"cell off the board",
       file(R"({"_clickedSlotPos":{"X":9,"Y":0},"$type":"MatchThree.Orrowind.Replay.ClickAction"})", "1.0")},
      {"negative cell",
       file(R"({"_pressed":{"X":0,"Y":-1},"_selected":null,"$type":"MatchThree.Orrowind.Replay.TapAction"})", "1.0")},
      {"swap without a cell",
       file(R"({"_from":null,"_to":{"X":2,"Y":2},"$type":"MatchThree.Orrowind.Replay.SwapAction"})", "1.0")},
      {"negative button", file(R"({"_buttonIndex":-1,"$type":"MatchThree.Orrowind.Replay.ButtonClickAction"})", "1.0")},
      {"text for a number", file(action, R"("1.0")")},
      {"seed too large", R"({"_actions":[],"_timings":[],"_randoms":[],"LevelName":"L","Seed":4294967296})"},
      {"no draws", R"({"_actions":[],"_timings":[],"LevelName":"L","Seed":1})"},
      {"a list", "[]"},
      {"cut off", file(action, "1.0").substr(0, 40)},
  };
  for (const auto& [fault, text] : kBad) {
    EXPECT_THROW(ReplayData::Parse(text, "bad"), DataError) << fault;
  }
}

TEST_F(ReplayFile, ThatIsMissingOrUnreadableLoadsAsNoneWithAWarning) {
  // Valid JSON behind the byte order mark, but the action is a number where an object belongs.
  WriteReplay("broken", "\xEF\xBB\xBF{\"_actions\":[1]}");
  EXPECT_EQ(ReplayData::Load("broken"), nullptr);
  EXPECT_EQ(ReplayData::Load("nothing"), nullptr);
  platform.files.Write(settings.dataFolder + "/data", "{}");
  EXPECT_EQ(ReplayData::Load("../data"), nullptr);
}

}  // namespace
}  // namespace ember
