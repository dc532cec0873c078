/*
 * Starts a level from the town while saved win series events are running and checks which special
 * chips their rewards put on the board. The fixture registers a level of plain chips, AddSeries
 * writes events straight into the player's data, and Play takes the player's route through the
 * pre-level popup until the board waits for a move. SpecialChips then reads the result from the
 * slots. Events have to be added before Play, since the tests look at a board that is already
 * filled. One test also calls CollectRewards directly, to see the limit without a board.
 */
#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/contexts/player_data_context.h"
#include "events/calendar/mini_event_data.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/prelevel/event_presession_booster_reaction.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

// Upper limit for the wait in Play; a board that is ready sooner ends the wait sooner.
constexpr double kLevelSeconds = 120;

/// Five by five plain chips in three colours, none of them chosen by the level's author.
constexpr const char* kLevel = R"({"$type": "LevelObject", "LevelInfo": {"Name": "open_board",
  "type": "puzzle/rules/MatchThreeSwapRule",
  "bonus": "puzzle/rules/BombsBonus",
  "movesCount": 20,
  "colorsToGenerate": ["Red", "Green", "Blue"],
  "LevelProbabilityInfo": {"Probabilities": [{"ChipName": "SimpleChip", "Probabilities": [0.33, 0.33, 0.33, 0, 0, 0, 0]}]},
  "goals": [{"prefab": "puzzle/features/goals/color_collection_goal",
             "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 500}]}],
  "board": ["ccccc", "ccccc", "ccccc", "ccccc", "ccccc"],
  "legend": {"c": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]}]}}})";

// Five rows of five cells in kLevel; a change to that board has to be repeated here.
constexpr int kCells = 25;

// Both numbers lead to the same board, so level 2, which Play selects, is the open board too.
constexpr const char* kCatalogue = R"({"$type": "LevelsAssetDecompose", "Levels": [
  {"Number": 1, "Name": "open_board"}, {"Number": 2, "Name": "open_board"}]})";

class EventPresessionBoosters : public TownTest {
 public:
  EventPresessionBoosters() {
    AddResource("config/LevelsAssetDecompose.json", kCatalogue);
    AddResource("Level_Assets/open_board.json", kLevel);
    EnterTown();
  }

  /// A saved win series at `grade`, whose grades pay `rewards`.
  static MiniEventData& AddSeries(const std::string& id, bool started, int grade,
                                  const std::vector<std::vector<RewardData>>& rewards) {
    // The event list shares ownership of this object, which keeps the returned reference valid
    // after the local pointer is gone.
    auto state = std::make_shared<MiniEventData>();
    state->Id = id;
    state->Type = CalendarEventType::WinSeries;
    state->Started = started;
    state->Grade = grade;
    // Each inner list becomes one grade, and grades count from one: a series at grade 2 pays
    // rewards[1].
    for (const std::vector<RewardData>& grant : rewards) state->products.push_back({.value = 1, .rewards = grant});
    contexts().playerData.miniEventsListData().value->info.push_back(state);
    return *state;
  }

  // Polled while the scene changes, so a hub or session that does not exist yet counts as not
  // waiting.
  static bool IsWaitingForMove() {
    RunTimeData* hub = RunTimeData::SharedInstance();
    SessionInfo* session = hub ? hub->Current() : nullptr;
    return session && session->IsPlaying && session->Rule().IsInit && session->Rule().Mode == PlayingMode::Wait;
  }

  // The closing assertion only leaves this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE
  // to stop the test as well.
  void Play() {
    Contexts::SetMatch3Level(2);
    Wait(1);
    // The quest window may have opened by itself; it is closed first so that the tap on the level
    // button is not made with it open.
    if (contexts().IsPopupOpened("QuestWindow")) {
      TapNode("QuestWindow/Frame/Close");
      Wait(0.5);
    }
    TapNode("PlayLevel");
    TapNode("Match3LevelInfoPopup/Frame/Body/Play");
    AwaitArrival();
    ASSERT_TRUE(WaitFor([] { return IsWaitingForMove(); }, kLevelSeconds)) << "the board never waits for a move";
  }

  /// How many of each special chip the board holds, and in how many cells.
  static std::map<std::string, int> SpecialChips(int* cells = nullptr) {
    std::map<std::string, int> chips;
    int count = 0;
    for (const auto& [position, slot] : RunTimeData::SharedInstance()->SlotManager->AllActive) {
      const AChip* chip = slot ? slot->Chip() : nullptr;
      // Anything whose node is not named "SimpleChip" counts as special; empty slots and slots
      // without a chip are passed over.
      if (!chip || chip->GetNode().name == "SimpleChip") continue;
      ++chips[chip->GetNode().name];
      ++count;
    }
    // Each slot adds one, so two bombs in different cells give 2 here and a single map entry of 2.
    if (cells) *cells = count;
    return chips;
  }

  static int Inventory(const char* id) { return contexts().playerData.boosterData().value->GetInfo(id)->Amount.Data(); }
};

TEST_F(EventPresessionBoosters, TheSeriesGradePutsItsRiddleBombsAndRocketsOnTheBoardFromNoStock) {
  // Read before the level starts, to show afterwards that event rewards leave the player's own
  // stock alone.
  const int riddles = Inventory(BoosterData::RIDDLE_PREBOOSTER);
  // Grade 2 selects the second list: one riddle, two bombs and one rocket make four chips. The 50
  // coins belong to grade 1, and the single coin of grade 2 has no chip.
  AddSeries("series", true, 2,
            {{{RewardType::Coin, 50}},
             {{RewardType::RiddlePrebooster, 1},
              {RewardType::BombPrebooster, 2},
              {RewardType::Coin, 1},
              {RewardType::RocketPrebooster, 1}}});
  // Were this series counted, its five bombs would raise SimpleBomb from 2 to 7.
  AddSeries("asleep", false, 1, {{{RewardType::BombPrebooster, 5}}});
  ASSERT_NO_FATAL_FAILURE(Play());
  int cells = 0;
  const std::map<std::string, int> chips = SpecialChips(&cells);
  EXPECT_EQ(chips, (std::map<std::string, int>{{"Airplane", 1}, {"RiddleBomb", 1}, {"SimpleBomb", 2}}))
      << "the second grade's chips, none of the event that has not started, and no coins";
  EXPECT_EQ(cells, 4) << "each in a cell of its own";
  EXPECT_EQ(RunTimeData::SharedInstance()->SlotManager->AllActive.Count(), kCells);
  EXPECT_EQ(Inventory(BoosterData::RIDDLE_PREBOOSTER), riddles) << "nothing is taken from the inventory";
}

TEST_F(EventPresessionBoosters, NothingIsPlacedWithoutAGradeThatTheEventHas) {
  // Grade 0 lies before the first grade and grade 3 past the single one; grade 1 exists, but its
  // event has not started.
  for (const auto& [grade, started] : std::vector<std::pair<int, bool>>{{0, true}, {3, true}, {1, false}}) {
    AddSeries("series" + std::to_string(grade), started, grade, {{{RewardType::BombPrebooster, 1}}});
  }
  ASSERT_NO_FATAL_FAILURE(Play());
  EXPECT_TRUE(SpecialChips().empty());
}

TEST_F(EventPresessionBoosters, TheRewardsStopAtTheBoardsSize) {
  // Two rockets leave 23 of the 25 places, which the bombs fill, so the second event gets none.
  // The huge amounts also show that collecting ends at the limit instead of working through every
  // unit.
  AddSeries("first", true, 1, {{{RewardType::RocketPrebooster, 2}, {RewardType::BombPrebooster, 1'000'000}}});
  AddSeries("second", true, 1, {{{RewardType::RiddlePrebooster, INT_MAX}}});
  const std::vector<RewardType> rewards = EventPresessionBoosterReaction::CollectRewards(kCells);
  ASSERT_EQ(rewards.size(), static_cast<std::size_t>(kCells));
  EXPECT_EQ(std::ranges::count(rewards, RewardType::RocketPrebooster), 2) << "the first event's rewards first";
  EXPECT_EQ(rewards[0], RewardType::RocketPrebooster);
  EXPECT_EQ(std::ranges::count(rewards, RewardType::RiddlePrebooster), 0);
  // A negative amount must not shorten the list, which stays at 25.
  AddSeries("negative", true, 1, {{{RewardType::BombPrebooster, -3}}});
  EXPECT_EQ(EventPresessionBoosterReaction::CollectRewards(kCells).size(), static_cast<std::size_t>(kCells));

  ASSERT_NO_FATAL_FAILURE(Play());
  int cells = 0;
  const std::map<std::string, int> chips = SpecialChips(&cells);
  // Two rockets, which appear as "Airplane", and 23 bombs fill the 25 cells.
  EXPECT_EQ(cells, kCells) << "every cell took one, and the surplus was dropped";
  EXPECT_EQ(chips.at("Airplane"), 2);
}

}  // namespace
}  // namespace ember
