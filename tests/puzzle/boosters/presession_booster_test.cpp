/*
 * Follows a pre-level booster from the tap in the popup to its effect on the board, its cost in
 * the inventory and its entry in the level's usage counts. PresessionBoosters plays the whole way
 * through the town: a test sets the stock, OpenPopup shows the level, taps choose boosters, and
 * Play starts the level and waits until the board is ready for a move. PresessionBoosterBooking
 * leaves out the board and drives PresessionBoosterUse directly, first IsChosen and then Book. The
 * airplane doubling is static state shared between levels and tests, so the tests set and clear it
 * themselves.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/contexts/player_data_context.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/data_types.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/boosters/prelevel/presession_booster_use.h"
#include "puzzle/features/bombs/airplane.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "support/game/game_test.h"
#include "support/game/town_test.h"
#include "ui/prelevel/match3_level_info_popup.h"

namespace ember {
namespace {

constexpr const char* kCross = BoosterData::CROSS_WITH_BOMB_PREBOOSTER;
constexpr const char* kRiddle = BoosterData::RIDDLE_PREBOOSTER;
constexpr const char* kAirplanes = BoosterData::TWO_AIRPLANES_PREBOOSTER;
// Upper limit for the wait in Play, not a fixed delay.
constexpr double kLevelSeconds = 120;

/// A board of five by five in three colours, each chip coloured by the level's author except where `free` says "c".
std::string LevelWithFreeCells(const std::string& name, const std::vector<std::string>& board) {
  // Joins the rows as quoted JSON strings: {"crb", "gbr"} becomes "crb", "gbr", with a separator
  // before each row but the first.
  std::string rows;
  for (const std::string& row : board) rows += (rows.empty() ? "\"" : ", \"") + row + "\"";
  // The raw strings are split around the name and the rows. Every letter used in the board needs
  // an entry in the legend below: "c" leaves the colour open, while "r", "g" and "b" fix it.
  return R"({"$type": "LevelObject", "LevelInfo": {"Name": ")" + name + R"(",
  "type": "puzzle/rules/MatchThreeSwapRule",
  "bonus": "puzzle/rules/BombsBonus",
  "movesCount": 20,
  "colorsToGenerate": ["Red", "Green", "Blue"],
  "LevelProbabilityInfo": {"Probabilities": [{"ChipName": "SimpleChip", "Probabilities": [0.33, 0.33, 0.33, 0, 0, 0, 0]}]},
  "goals": [{"prefab": "puzzle/features/goals/color_collection_goal",
             "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 500}]}],
  "board": [)" +
         rows + R"(],
  "legend": {
    "c": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]}],
    "r": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Red"}]}],
    "g": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Green"}]}],
    "b": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Blue"}]}]}}})";
}

// The level number passed to OpenPopup picks the board: 2 gives the one with two free cells, 3 the
// one with none.
constexpr const char* kCatalogue = R"({"$type": "LevelsAssetDecompose", "Levels": [
  {"Number": 1, "Name": "two_free"}, {"Number": 2, "Name": "two_free"}, {"Number": 3, "Name": "none_free"}]})";

/// Started from the town's pre-level popup, as a player starts a level.
class PresessionBoosters : public TownTest {
 public:
  PresessionBoosters() {
    AddResource("config/LevelsAssetDecompose.json", kCatalogue);
    // The two boards differ in two corners: two_free has "c" at the top left and bottom right,
    // where none_free has "g" and "b".
    AddResource("Level_Assets/two_free.json",
                LevelWithFreeCells("two_free", {"crbrg", "gbrgb", "brgbr", "rgbrg", "gbrgc"}));
    AddResource("Level_Assets/none_free.json",
                LevelWithFreeCells("none_free", {"grbrg", "gbrgb", "brgbr", "rgbrg", "gbrgb"}));
    EnterTown();
  }

  // Looked up through the contexts on each call, so that a test can read the inventory again after
  // Restart instead of holding on to an old reference.
  static BoosterData& Inventory() { return *contexts().playerData.boosterData().value; }
  static BoosterInfo& Entry(const char* id) { return *Inventory().GetInfo(id); }
  static RunTimeData& Hub() { return *RunTimeData::SharedInstance(); }
  // Tolerates a missing hub or session, because it is polled while the board is still loading.
  static bool IsWaitingForMove() {
    RunTimeData* hub = RunTimeData::SharedInstance();
    SessionInfo* session = hub ? hub->Current() : nullptr;
    return session && session->IsPlaying && session->Rule().IsInit && session->Rule().Mode == PlayingMode::Wait;
  }

  // Stops with the popup open, which leaves the test room to tap boosters before it calls Play.
  void OpenPopup(int level) {
    Contexts::SetMatch3Level(level);
    Wait(1);
    // The quest window may or may not be there, so it is closed only when it exists and is open.
    if (contexts().HasPopup("QuestWindow") && contexts().IsPopupOpened("QuestWindow")) {
      TapNode("QuestWindow/Frame/Close");
      Wait(0.5);
    }
    TapNode("PlayLevel");
    AwaitNode("Match3LevelInfoPopup/Frame/Body/Play");
    Wait(0.5);
  }
  // Needs the popup that OpenPopup leaves open. A failed assertion returns from here alone, hence
  // the ASSERT_NO_FATAL_FAILURE around the calls.
  void Play() {
    TapNode("Match3LevelInfoPopup/Frame/Body/Play");
    AwaitArrival();
    ASSERT_TRUE(WaitFor([] { return IsWaitingForMove(); }, kLevelSeconds)) << "the board never waits for a move";
  }

  /// The cells that hold a bomb, by the name of its template.
  static std::vector<std::pair<std::string, Vec2i>> Bombs() {
    std::vector<std::pair<std::string, Vec2i>> bombs;
    for (const auto& [position, slot] : Hub().SlotManager->AllActive) {
      const AChip* chip = slot ? slot->Chip() : nullptr;
      // Each chip that is not plain is listed with its cell, so two bombs of one kind remain two
      // entries.
      if (chip && chip->GetNode().name != "SimpleChip") bombs.emplace_back(chip->GetNode().name, position);
    }
    return bombs;
  }
};

TEST_F(PresessionBoosters, AChosenCrossLeavesTheStockOnlyWhenTheLevelStartsAndPlacesBothBombs) {
  // Two in stock tell one use from two: a charge for the first, abandoned choice would leave 0
  // instead of 1.
  Entry(kCross).Amount = 2;
  Entry(kCross).IsUnlocked = true;
  OpenPopup(2);
  TapNode("Boosters/CrossWithBomb/Tap");
  EXPECT_TRUE(Entry(kCross).WillBeUsed);
  // Leaves the popup without starting the level; the choice alone must not touch the stock.
  contexts().GetPopup<Match3LevelInfoPopup>()->Close();
  Wait(1);
  EXPECT_EQ(Entry(kCross).Amount.Data(), 2) << "looking at a level spends nothing";

  // Chosen afresh in the reopened popup. The two taps together cost one booster, because one level
  // is started.
  OpenPopup(2);
  TapNode("Boosters/CrossWithBomb/Tap");
  ASSERT_NO_FATAL_FAILURE(Play());
  EXPECT_EQ(Entry(kCross).Amount.Data(), 1);
  EXPECT_FALSE(Entry(kCross).WillBeUsed);
  EXPECT_EQ(Hub().BoosterAssistant->boostersUsageOnLvlInfo.at("CrossWithBombPrebooster"), 1);
  EXPECT_TRUE(Hub().BoosterAssistant->PreboosterWasUsed);

  // The list follows the order of the slots, not of placement, so the checks below accept either
  // bomb in either position.
  const std::vector<std::pair<std::string, Vec2i>> bombs = Bombs();
  ASSERT_EQ(bombs.size(), 2U);
  EXPECT_TRUE(bombs[0].first == "HorizontalBomb" || bombs[0].first == "VerticalBomb" ||
              bombs[1].first == "HorizontalBomb" || bombs[1].first == "VerticalBomb");
  EXPECT_TRUE(bombs[0].first == "SimpleBomb" || bombs[1].first == "SimpleBomb");
  // The two "c" of the board, which rows count from the top and cells from the bottom.
  const std::vector<Vec2i> free = {{0, 4}, {4, 0}};
  // With five rows, y is 4 minus the row: the "c" in row 0, column 0 is {0, 4} and the one in row
  // 4, column 4 is {4, 0}.
  for (const auto& [name, cell] : bombs) {
    EXPECT_NE(std::ranges::find(free, cell), free.end()) << name << " went to a cell that the author coloured";
  }
}

TEST_F(PresessionBoosters, AChosenBoosterStaysSpentWhenTheGameIsClosedDuringTheLevel) {
  Entry(kCross).Amount = 2;
  Entry(kCross).IsUnlocked = true;
  // Puts the stock of 2 into the save first. Reading 1 after the restart then proves that the
  // spending was saved too, not just held in memory.
  contexts().playerData.Save(DataTypes::Resources);
  OpenPopup(2);
  TapNode("Boosters/CrossWithBomb/Tap");
  ASSERT_NO_FATAL_FAILURE(Play());
  ASSERT_EQ(Entry(kCross).Amount.Data(), 1);

  // The level is left in the middle, with no win or loss that could have done the saving.
  Restart();
  EnterTown();
  EXPECT_EQ(Entry(kCross).Amount.Data(), 1);
  EXPECT_FALSE(Entry(kCross).WillBeUsed) << "the next level is not offered it again";
}

TEST_F(PresessionBoosters, ABoardOfAuthoredColoursStillReceivesTheBombsAndNoEarlierDoublingCarriesOver) {
  Entry(kCross).Amount = 1;
  Entry(kCross).IsUnlocked = true;
  // Stands for a doubling left over from an earlier level; starting a level without that booster
  // has to clear it.
  Airplane::SetTwoAirplaneBonus(true);
  OpenPopup(3);
  TapNode("Boosters/CrossWithBomb/Tap");
  ASSERT_NO_FATAL_FAILURE(Play());
  // Level 3 has no "c" cell, so the bombs must have taken cells with authored colours rather than
  // being dropped.
  EXPECT_EQ(Bombs().size(), 2U);
  EXPECT_EQ(Entry(kCross).Amount.Data(), 0);
  EXPECT_FALSE(Airplane::TwoAirplaneBonus()) << "the doubling was not chosen for this level";
}

TEST_F(PresessionBoosters, TheRiddleFliesOneBombAndTheAirplanesAreDoubledForTheLevel) {
  // One of each in stock, so both must end at 0 when the level starts.
  for (const char* id : {kRiddle, kAirplanes}) {
    Entry(id).Amount = 1;
    Entry(id).IsUnlocked = true;
  }
  OpenPopup(2);
  TapNode("Boosters/Riddle/Tap");
  TapNode("Boosters/TwoAirplanes/Tap");
  ASSERT_NO_FATAL_FAILURE(Play());
  const std::vector<std::pair<std::string, Vec2i>> bombs = Bombs();
  // The airplane booster places nothing by itself; it sets the static flag checked below, and the
  // single bomb comes from the riddle.
  ASSERT_EQ(bombs.size(), 1U);
  EXPECT_EQ(bombs[0].first, "RiddleBomb");
  EXPECT_TRUE(Airplane::TwoAirplaneBonus());
  BoosterAssistant& runner = *Hub().BoosterAssistant;
  EXPECT_EQ(runner.boostersUsageOnLvlInfo.at("RiddlePrebooster"), 1);
  EXPECT_EQ(runner.boostersUsageOnLvlInfo.at("TwoAirplanesPrebooster"), 1);
  EXPECT_TRUE(runner.PreboosterWasUsed);
  for (const char* id : {kRiddle, kAirplanes}) {
    EXPECT_EQ(Entry(id).Amount.Data(), 0) << id;
    EXPECT_FALSE(Entry(id).WillBeUsed) << id;
  }
  // The flag is static and outlives this fixture, so it is cleared for the tests that follow.
  Airplane::SetTwoAirplaneBonus(false);
}

/// The booking of one use, without a board.
class PresessionBoosterBooking : public GameTest {
 public:
  // The scene holds nothing but the node that counts uses, and a fresh BoosterData replaces
  // whatever stock was there.
  PresessionBoosterBooking() {
    LoadSceneText(R"({"nodes": [{"name": "Puzzle", "behaviours": {"BoosterAssistant": {}}}]})");
    Tick();
    contexts().playerData.ReplaceBoosterData(std::make_shared<BoosterData>());
  }
  // The last case leaves the flag at false, which means an endless booster; it is set back so that
  // this does not reach other tests.
  ~PresessionBoosterBooking() override { contexts().playerData.InfPreBooster1Completed = true; }

  static BoosterAssistant& Runner() { return Scenes().FindNode("Puzzle")->Require<BoosterAssistant>(); }
};

TEST_F(PresessionBoosterBooking, OnlyAChosenBoosterThatIsOwnedOrEndlessActsAndOnlyTheStockIsSpent) {
  struct Case {
    int amount;
    bool chosen;
    bool endless;
    bool acts;
    int amountAfter;
    int counted;
  };
  const PresessionBoosterUse& use = PresessionBoosterUse::CrossWithBomb;
  // In order: owned, chosen without stock, owned but not chosen, then endless with and without
  // stock. A stock of 1 goes to 0 and counts one use, while an endless use keeps a stock of 2 at 2
  // and counts none.
  for (const Case& c :
       {Case{1, true, false, true, 0, 1}, Case{0, true, false, false, 0, 0}, Case{3, false, false, false, 3, 0},
        Case{0, true, true, true, 0, 0}, Case{2, true, true, true, 2, 0}}) {
    BoosterInfo& entry = use.Entry();
    entry.Amount = c.amount;
    entry.WillBeUsed = c.chosen;
    // The flag says that the endless period is over, hence the negation.
    contexts().playerData.InfPreBooster1Completed = !c.endless;
    // The cases share one runner, so the count from the case before has to be cleared.
    Runner().boostersUsageOnLvlInfo["CrossWithBombPrebooster"] = 0;
    SCOPED_TRACE(testing::Message() << "amount " << c.amount << ", chosen " << c.chosen << ", endless " << c.endless);
    // Fatal on purpose: booking after a wrong answer would make the checks below meaningless.
    ASSERT_EQ(use.IsChosen(), c.acts);
    if (!c.acts) {
      EXPECT_EQ(entry.WillBeUsed, c.chosen) << "a booster that did not act stays as it was";
      continue;
    }
    // Called after IsChosen has agreed. It clears the choice in every case that acts, endless or
    // not.
    use.Book(Runner());
    EXPECT_EQ(entry.Amount.Data(), c.amountAfter);
    EXPECT_FALSE(entry.WillBeUsed);
    EXPECT_EQ(Runner().boostersUsageOnLvlInfo["CrossWithBombPrebooster"], c.counted);
  }
}

}  // namespace
}  // namespace ember
