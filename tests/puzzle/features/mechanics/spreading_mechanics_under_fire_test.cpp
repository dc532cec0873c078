// Every bomb, mix and booster of the game goes off among treasures, dough and its pot, carpet, fireflies, a ring of
// moving cells and cells that appear, on one small board: the board settles each time, each goal counts what the
// board shows (each piece once), the ring keeps every cell in its place, and the pot stays.
#include <map>
#include <set>
#include <utility>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/goals/carpet_goal.h"
#include "puzzle/features/goals/dough_goal.h"
#include "puzzle/features/goals/firefly_goal.h"
#include "puzzle/features/goals/free_treasure_goal.h"
#include "puzzle/features/mechanics/carpet.h"
#include "puzzle/features/mechanics/dough_chip.h"
#include "puzzle/features/mechanics/dough_spawner.h"
#include "puzzle/features/mechanics/firefly_chip.h"
#include "puzzle/features/mechanics/treasure_item_view.h"
#include "puzzle/features/mechanics/treasure_state.h"
#include "support/game/board_under_fire.h"

namespace ember {
namespace {

constexpr int kCarpetWanted = 60;
constexpr int kFirefliesWanted = 30;

/// A ring cell that moves to `to` after every move.
std::string Ring(Vec2i to) {
  return fmt::format(
      R"([{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Unknown"}}]}},
          {{"name": "SlotTransformationModifier", "type": "Modifier", "parameters": [{{"name": "SlotTransformation",
            "Text": "{{\"Transformations\": [{{\"NextSlot\": [{}, {}], \"Start\": 1, \"Repeat\": 1, \"RepeatAmount\": 0}}]}}"}}]}}])",
      to.x, to.y);
}

/// Around the cell (3, 3), where each weapon is set off by a swap with the cell below it: carpet "m" beside it; a red
/// and a blue firefly; a treasure two cells wide under glass "q" and one under the dough "d" beside the pot "p"; a
/// ring of four cells "5" to "8" at the lower right that turns after every move; two cells "w" on the right edge that
/// join the board after the first move.
std::string BoardOfSpreadingMechanics() {
  constexpr const char* kPlain = R"({"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]})";
  const std::string legend = fmt::format(R"("k": [{0}], "f": [{0}, {{"name": "SlotGenerator", "type": "Modifier"}}],
         "m": [{0}, {{"name": "Carpet", "type": "Modifier"}}],
         "1": [{{"name": "FireflyChip", "parameters": [{{"name": "color", "ItemColor": "Red"}}]}}],
         "3": [{{"name": "FireflyChip", "parameters": [{{"name": "color", "ItemColor": "Blue"}}]}}],
         "q": [{0}, {{"name": "Glass", "type": "Modifier", "parameters": [{{"name": "layer", "Float": 1}}]}}],
         "d": [{{"name": "DoughChip", "type": "Block"}}], "p": [{{"name": "DoughSpawner", "type": "Block"}}],
         "w": [{0}, {{"name": "DynamiclyVisibleSlot", "type": "Modifier", "parameters": [
           {{"name": "DynamiclyVisibleTarget", "Float": 1}}, {{"name": "DynamiclyVisibleComparision", "Float": 5}},
           {{"name": "DynamiclyVisibleValue", "Float": 1}}]}}],
         "5": {1}, "6": {2}, "7": {3}, "8": {4})",
                                         kPlain, Ring({6, 1}), Ring({6, 2}), Ring({5, 2}), Ring({5, 1}));
  const std::string treasures =
      R"({\"Treasures\": [{\"Position\": [5, 5], \"Size\": [2, 1]}, {\"Position\": [1, 0], \"Size\": [1, 1]}]})";
  const std::string extensions =
      R"([{"prefab": "puzzle/features/mechanics/treasure_extension", "parameters": [{"name": "Treasure", "Text": ")" +
      treasures + R"("}]},
          {"prefab": "puzzle/features/mechanics/firefly_extension", "parameters": [{"name": "MinAmount", "Float": 2}]}])";
  const std::string goals = fmt::format(
      R"([{{"prefab": "puzzle/features/goals/dough_goal"}}, {{"prefab": "puzzle/features/goals/free_treasure_goal"}},
          {{"prefab": "puzzle/features/goals/carpet_goal", "parameters": [{{"name": "count", "Float": {0}}}]}},
          {{"prefab": "puzzle/features/goals/firefly_goal", "parameters": [{{"name": "count", "Float": 3}},
            {{"name": "count_0", "Float": {1}}}, {{"name": "count_2", "Float": {1}}}]}}])",
      kCarpetWanted, kFirefliesWanted);
  return SmallBoardLevel(
      {"ffffffff", "kkkkkkkk", "k1kkkqqk", "kkkmk3kw", "kkmkmkkw", "kkmkk87k", "pkkkk56k", "ddkkkkkk"}, legend,
      {.goals = goals, .extensions = extensions, .moves = 50});
}

constexpr Vec2i kAppearing[] = {{7, 3}, {7, 4}};
/// A cell of the ring, and where it goes after a move.
constexpr Vec2i kRingStart{5, 1};
constexpr Vec2i kRingStep{6, 1};

class SpreadingMechanicsUnderFire : public BoardUnderFire {
 public:
  SpreadingMechanicsUnderFire() : BoardUnderFire(BoardOfSpreadingMechanics(), {3, 3}) {}

  /// The move let the waiting cells join, and turned the ring once.
  void ExpectTheMoveToTurnTheBoard() {
    if (!IsGoingOn()) return;
    for (const Vec2i& cell : kAppearing) EXPECT_TRUE(At(cell).IsActiveSlot) << "joined after the move";
    EXPECT_EQ(&At(kRingStep), _ringAtStart) << "the ring turned once";
  }

  void ExpectEachGoalToCountWhatTheBoardShows() {
    if (!IsGoingOn()) return;
    const SlotManager& slots = *RunTimeData::SharedInstance()->SlotManager;

    int dough = 0;
    for (const auto& [position, slot] : slots.All)
      dough += dynamic_cast<const DoughChip*>(slot->Block.Get()) != nullptr;
    const DoughGoal& doughGoal = Goal<DoughGoal>();
    EXPECT_EQ(doughGoal.Count(), doughGoal.IsComplete() ? 0 : dough) << "dough cells";
    EXPECT_EQ(Live<DoughSpawner>(), 1) << "the pot stays";

    const TreasureState& treasures = *Goal<FreeTreasureGoal>().TreasureState();
    EXPECT_EQ(RunTimeData::SharedInstance()->RuntimeContentManager->Count<TreasureItemView>(
                  [](const TreasureItemView& view) { return !view.FreeInPool; }),
              treasures.TreasureLeft())
        << "a picture for each hidden treasure";
    for (const TreasureState::State& hidden : treasures.Cache) {
      EXPECT_TRUE(std::ranges::any_of(hidden.Positions,
                                      [&slots](Vec2i cell) { return slots.All.Get(cell)->HasTreasureBlocker(); }))
          << "a treasure at " << hidden.Item.Position.x << ", " << hidden.Item.Position.y << " lies bare";
    }

    std::set<const Slot*> carpeted;
    for (const Carpet* carpet : RunTimeData::SharedInstance()->RuntimeContentManager->GetAll<Carpet>()) {
      if (carpet->FreeInPool) continue;
      EXPECT_TRUE(carpeted.insert(carpet->GetSlot()).second) << "two carpets in one cell";
    }
    const int laid = Live<Carpet>() - _carpetsAtStart;
    EXPECT_EQ(Goal<CarpetGoal>().CurrentCount(), std::max(0, kCarpetWanted - laid)) << "carpets laid";

    const FireflyGoal& fireflies = Goal<FireflyGoal>();
    for (const ItemColor color : {ItemColor::Red, ItemColor::Blue}) {
      EXPECT_EQ(fireflies.ColorTarget[color], std::max(0, kFirefliesWanted - _firefliesDestroyed[color]))
          << "fireflies of " << static_cast<int>(color);
    }

    std::set<const Slot*> cells;
    for (const auto& [position, slot] : slots.All) {
      EXPECT_EQ(slot->Position, position) << "a cell of the ring out of its place";
      cells.insert(slot.Get());
    }
    EXPECT_EQ(cells.size(), std::size_t{FieldAssistant::MaxWidth * FieldAssistant::MaxHeight});
    EXPECT_TRUE(RunTimeData::SharedInstance()->RuntimeContentManager->GravityLockers().empty());
  }

 private:
  void Restarted() override {
    _firefliesDestroyed.clear();
    Project::OnSlotContentDestroyed->Add(&_listening, [this](ASlotContent& content) {
      if (const auto* firefly = dynamic_cast<const FireflyChip*>(&content)) ++_firefliesDestroyed[firefly->Color()];
    });
    _carpetsAtStart = Live<Carpet>();
    ASSERT_EQ(_carpetsAtStart, 4);
    _ringAtStart = &At(kRingStart);
  }

  Object _listening;
  std::map<ItemColor, int> _firefliesDestroyed;
  int _carpetsAtStart = 0;
  const Slot* _ringAtStart = nullptr;
};

TEST_F(SpreadingMechanicsUnderFire, EachSpecialChipSwappedAwayAmongThem) {
  EachSpecialChip([this] {
    ExpectTheMoveToTurnTheBoard();
    ExpectEachGoalToCountWhatTheBoardShows();
  });
}

TEST_F(SpreadingMechanicsUnderFire, EachMixOfTwoSpecialChipsAmongThem) {
  EachMixOfTwo([this] {
    ExpectTheMoveToTurnTheBoard();
    ExpectEachGoalToCountWhatTheBoardShows();
  });
}

TEST_F(SpreadingMechanicsUnderFire, EachBoosterAmongThem) {
  EachBooster([this] { ExpectEachGoalToCountWhatTheBoardShows(); });
}

TEST_F(SpreadingMechanicsUnderFire, EachCharactersChargeAmongThem) {
  EachCharacterBooster([this] { ExpectEachGoalToCountWhatTheBoardShows(); });
}

}  // namespace
}  // namespace ember
