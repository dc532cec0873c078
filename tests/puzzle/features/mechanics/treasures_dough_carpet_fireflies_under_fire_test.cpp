// Every bomb, mix and booster of the game goes off among treasures under glass and dough, carpet, fireflies, a ring
// of moving cells and cells that wait to join the board, on one small board: the board settles each time, each goal
// counts each piece once, the ring keeps its cells, and a cell still out of play keeps its chip.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "puzzle/board/level/level_design.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/features/goals/carpet_goal.h"
#include "puzzle/features/goals/dough_goal.h"
#include "puzzle/features/goals/firefly_goal.h"
#include "puzzle/features/goals/free_treasure_goal.h"
#include "puzzle/features/mechanics/carpet.h"
#include "puzzle/features/mechanics/dough_chip.h"
#include "puzzle/features/mechanics/dynamicly_visible_slot.h"
#include "puzzle/features/mechanics/firefly_chip.h"
#include "puzzle/features/mechanics/slot_transformation_modifier.h"
#include "puzzle/features/mechanics/treasure_state.h"
#include "support/game/board_under_fire.h"

namespace ember {
namespace {

constexpr int kCarpetGoal = 60;
constexpr int kFireflies = 2;
constexpr int kFirefliesWanted = 20;
/// Cells of the ring, each of which moves on to the next after every move.
constexpr Vec2i kRing[] = {{5, 2}, {6, 2}, {6, 3}, {5, 3}};
constexpr Vec2i kJoinsAfterAMove{0, 3};
constexpr Vec2i kNeverJoins{7, 6};

std::string Waiting(int moves) {
  return fmt::format(
      R"([{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Red"}}]}},
          {{"name": "DynamiclyVisibleSlot", "type": "Modifier", "parameters": [
            {{"name": "DynamiclyVisibleTarget", "Float": 1}}, {{"name": "DynamiclyVisibleComparision", "Float": 5}},
            {{"name": "DynamiclyVisibleValue", "Float": {}}}]}}])",
      moves);
}

std::string RingCell(Vec2i to) {
  return fmt::format(
      R"([{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Unknown"}}]}},
          {{"name": "SlotTransformationModifier", "type": "Modifier", "parameters": [{{"name": "SlotTransformation",
            "Text": "{{\"Transformations\": [{{\"NextSlot\": [{}, {}], \"Start\": 1, \"Repeat\": 1}}]}}"}}]}}])",
      to.x, to.y);
}

/// Around the cell (3, 3), where each weapon is set off by a swap with the cell below it: a treasure under thick
/// glass "T" at the upper left and one under dough "d" at the lower right, carpet "c" at the lower left, a red and a
/// blue firefly, the ring "1" to "4", a cell "a" that joins the board after the first move and one "z" that never
/// does. The goals want more carpet and fireflies than the board can give.
std::string BoardOfTreasuresAndSpreading() {
  constexpr const char* kPlain = R"({"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]})";
  const std::string legend = fmt::format(
      R"("k": [{0}], "f": [{0}, {{"name": "SlotGenerator", "type": "Modifier"}}],
         "T": [{0}, {{"name": "Glass", "type": "Modifier", "parameters": [{{"name": "layer", "Float": 2}}]}}],
         "d": [{{"name": "DoughChip", "type": "Block"}}], "c": [{0}, {{"name": "Carpet", "type": "Modifier"}}],
         "F": [{{"name": "FireflyChip", "parameters": [{{"name": "color", "ItemColor": "Red"}}]}}],
         "E": [{{"name": "FireflyChip", "parameters": [{{"name": "color", "ItemColor": "Blue"}}]}}],
         "1": {1}, "2": {2}, "3": {3}, "4": {4}, "a": {5}, "z": {6})",
      kPlain, RingCell(kRing[1]), RingCell(kRing[2]), RingCell(kRing[3]), RingCell(kRing[0]), Waiting(1), Waiting(99));
  return SmallBoardLevel(
      {"ffffffff", "kkFkkkkz", "TTkkkEkk", "kkkkkkkk", "akkkk43k", "kkkkk12k", "kkkkkkkd", "cckkkddd"}, legend,
      {.goals = fmt::format(R"([{{"prefab": "puzzle/features/goals/free_treasure_goal"}},
                                {{"prefab": "puzzle/features/goals/dough_goal"}},
                                {{"prefab": "puzzle/features/goals/carpet_goal",
                                  "parameters": [{{"name": "count", "Float": {0}}}]}},
                                {{"prefab": "puzzle/features/goals/firefly_goal",
                                  "parameters": [{{"name": "count", "Float": 4}}, {{"name": "count_0", "Float": {1}}},
                                                 {{"name": "count_1", "Float": {1}}}, {{"name": "count_2", "Float": {1}}},
                                                 {{"name": "count_3", "Float": {1}}}]}}])",
                            kCarpetGoal, kFirefliesWanted),
       .extensions = R"([{"prefab": "puzzle/features/mechanics/treasure_extension", "parameters": [{"name": "Treasure",
                          "Text": "{\"Treasures\": [{\"Position\": [0, 5], \"Size\": [2, 1]}, {\"Position\": [6, 0], \"Size\": [1, 1]}]}"}]}])",
       .moves = 50});
}

class TreasuresDoughCarpetFirefliesUnderFire : public BoardUnderFire {
 public:
  TreasuresDoughCarpetFirefliesUnderFire() : BoardUnderFire(BoardOfTreasuresAndSpreading(), {3, 3}) {}

  template <typename T>
  static bool Holds(const Slot& slot) {
    return std::ranges::any_of(slot.Modifiers, [](const Ref<ASlotModifier>& modifier) { return modifier.As<T>(); });
  }

  int CarpetedCells() const {
    int carpeted = 0;
    for (const auto& [position, slot] : RunTimeData::SharedInstance()->SlotManager->AllActive) {
      carpeted += slot && Holds<Carpet>(*slot);
    }
    return carpeted;
  }

  void ExpectEachGoalCountedOnceAndEachMechanicInPlace() {
    if (!IsGoingOn()) return;
    // A treasure is still wanted exactly while glass or dough covers one of its cells.
    const TreasureState& treasures = *Goal<FreeTreasureGoal>().TreasureState();
    int covered = 0;
    for (const auto& [corner, size] : {std::pair{Vec2i{0, 5}, Vec2i{2, 1}}, std::pair{Vec2i{6, 0}, Vec2i{1, 1}}}) {
      bool hidden = false;
      for (int x = corner.x; x < corner.x + size.x; ++x) hidden = hidden || At(x, corner.y).HasTreasureBlocker();
      covered += hidden;
    }
    EXPECT_EQ(treasures.TreasureLeft(), covered) << "treasures left";

    std::vector<ALevelGoal::GoalPropertyInfo> dough;
    Goal<DoughGoal>().GetCurrentCount(dough);
    ASSERT_EQ(dough.size(), 1U);
    EXPECT_EQ(dough.front().factCount, Live<DoughChip>()) << "dough left";

    EXPECT_EQ(kCarpetGoal - Goal<CarpetGoal>().CurrentCount(), CarpetedCells() - _carpetAtStart) << "carpet laid";

    const FireflyGoal& fireflies = Goal<FireflyGoal>();
    int caught = 0;
    for (const ItemColor color : Session().Design().colorsToGenerate) {
      caught += fireflies.StaticColorTarget[color] - fireflies.ColorTarget[color];
    }
    EXPECT_EQ(caught + Live<FireflyChip>(), kFireflies) << "fireflies caught and still about";

    EXPECT_EQ(Live<SlotTransformationModifier>(), static_cast<int>(std::size(kRing)));
    for (const Vec2i& cell : kRing) {
      EXPECT_TRUE(At(cell.x, cell.y).IsActiveSlot && Holds<SlotTransformationModifier>(At(cell.x, cell.y)))
          << "a ring cell at " << cell.x << ", " << cell.y;
    }
    EXPECT_EQ(At(kJoinsAfterAMove.x, kJoinsAfterAMove.y).IsActiveSlot, Session().MovesMade >= 1);
    const Slot& waiting = At(kNeverJoins.x, kNeverJoins.y);
    EXPECT_FALSE(waiting.IsActiveSlot);
    EXPECT_TRUE(waiting.Chip() && !waiting.Chip()->IsDestroying()) << "the chip of a cell out of play stays";
    EXPECT_TRUE(RunTimeData::SharedInstance()->RuntimeContentManager->GravityLockers().empty());
  }

 private:
  void Restarted() override { _carpetAtStart = CarpetedCells(); }

  int _carpetAtStart = 0;
};

TEST_F(TreasuresDoughCarpetFirefliesUnderFire, EachSpecialChipSwappedAwayAmongThem) {
  EachSpecialChip([this] { ExpectEachGoalCountedOnceAndEachMechanicInPlace(); });
}

TEST_F(TreasuresDoughCarpetFirefliesUnderFire, EachMixOfTwoSpecialChipsAmongThem) {
  EachMixOfTwo([this] { ExpectEachGoalCountedOnceAndEachMechanicInPlace(); });
}

TEST_F(TreasuresDoughCarpetFirefliesUnderFire, EachBoosterAmongThem) {
  EachBooster([this] { ExpectEachGoalCountedOnceAndEachMechanicInPlace(); });
}

TEST_F(TreasuresDoughCarpetFirefliesUnderFire, EachCharactersChargeAmongThem) {
  EachCharacterBooster([this] { ExpectEachGoalCountedOnceAndEachMechanicInPlace(); });
}

}  // namespace
}  // namespace ember
