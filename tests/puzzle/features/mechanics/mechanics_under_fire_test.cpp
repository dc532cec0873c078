// Every bomb, mix and booster of the game goes off among a teleport, a cell of turned gravity, a conveyor, bee ways
// and ingredients on one small board: the board settles each time, the bees' goal counts each way once, no
// ingredient is counted twice or lost, and the belts and the portal stay.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/features/goals/ingredients_goal.h"
#include "puzzle/features/goals/moving_way_goal.h"
#include "puzzle/features/mechanics/bee_extension.h"
#include "puzzle/features/mechanics/candy.h"
#include "puzzle/features/mechanics/conveyor_extension.h"
#include "puzzle/features/mechanics/ingredient_chip.h"
#include "puzzle/features/mechanics/moving_way_view.h"
#include "puzzle/features/mechanics/path_view.h"
#include "puzzle/features/mechanics/pet.h"
#include "puzzle/features/mechanics/teleport.h"
#include "support/game/board_under_fire.h"

namespace ember {
namespace {

constexpr int kIngredients = 2;

/// Around the cell (3, 3), where each weapon is set off by a swap with the cell below it: a bee "P" two steps from its
/// flower "C" over the road "o", another three steps off; ingredients "I" over the holders "h"; a square of belts "w";
/// a portal "t" from (7, 0) to the top of the first column, which no generator feeds, and beside it a cell that falls
/// into it sideways. The goals want one ingredient more than the board has, and the generators make none.
std::string BoardOfMechanics() {
  constexpr const char* kPlain = R"({"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]})";
  const std::string legend = fmt::format(
      R"("k": [{0}], "f": [{0}, {{"name": "SlotGenerator", "type": "Modifier"}}], "I": [{{"name": "IngredientChip"}}],
         "o": [{0}, {1}], "P": [{{"name": "Pet", "type": "Block"}}, {1}], "C": [{{"name": "Candy", "type": "Block"}}],
         "w": [{0}, {{"name": "PathView", "type": "Modifier"}}],
         "h": [{0}, {{"name": "IngredientHolder", "type": "Modifier"}}],
         "t": [{0}, {{"name": "Teleport", "type": "Modifier", "parameters": [{{"name": "target", "Coordinate": [0, 7]}}]}}])",
      kPlain, R"({"name": "RoadTile", "type": "Modifier"})");
  std::string gravity;
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 8; ++y) {
      gravity += fmt::format(R"({}{{"coord": [{}, {}], "parameters": [{{"name": "{}", "Float": 1}}]}})",
                             gravity.empty() ? "" : ", ", x, y, x == 6 && y == 0 ? "Right" : "Bottom");
    }
  }
  const std::string extensions = fmt::format(
      R"([{{"prefab": "puzzle/features/mechanics/anti_gravitation", "cells": [{}]}},
          {{"prefab": "puzzle/features/mechanics/conveyor_extension",
           "parameters": [{{"name": "PlatformPath", "Text": "{{\"Ways\": [{{\"Positions\": [[1, 1], [2, 1], [2, 2], [1, 2]]}}]}}"}}]}},
          {{"prefab": "puzzle/features/mechanics/bee_extension",
           "parameters": [{{"name": "BeeWay", "Text": "{{\"Ways\": [{{\"Positions\": [[2, 4], [3, 4], [4, 4]]}}, {{\"Positions\": [[7, 4], [7, 5], [6, 5], [5, 5]]}}]}}"}}]}}])",
      gravity);
  return SmallBoardLevel(
      {"kfffffff", "kIkIkkkk", "kkkkkCoo", "kkPoCkkP", "kkkkkkkk", "kwwkkkkk", "kwwkkkkk", "khkhkkkt"}, legend,
      {.goals = fmt::format(R"([{{"prefab": "puzzle/features/goals/moving_way_goal"}},
                                {{"prefab": "puzzle/features/goals/ingredients_goal",
                                  "parameters": [{{"name": "target", "Float": {}}}]}}])",
                            kIngredients + 1),
       .extensions = extensions,
       .moves = 50});
}

class MechanicsUnderFire : public BoardUnderFire {
 public:
  MechanicsUnderFire() : BoardUnderFire(BoardOfMechanics(), {3, 3}) {}

  void ExpectEachGoalCountedOnceAndEachMechanicInPlace() {
    if (!IsGoingOn()) return;
    RuntimeContentManager& registry = *RunTimeData::SharedInstance()->RuntimeContentManager;
    const BeeExtension& bees = *registry.Find<BeeExtension>();
    const auto ways = static_cast<int>(bees.Ways().size());
    for (const Ref<ALevelGoal>& goal : Session().Goals()) {
      std::vector<ALevelGoal::GoalPropertyInfo> counts;
      goal->GetCurrentCount(counts);
      ASSERT_EQ(counts.size(), 1U);
      if (goal.As<MovingWayGoal>()) {
        EXPECT_EQ(counts.front().factCount, ways) << "ways left";
      } else {
        ASSERT_TRUE(goal.As<IngredientsGoal>());
        const int collected = kIngredients + 1 - counts.front().factCount;
        EXPECT_EQ(collected + Live<IngredientChip>(), kIngredients) << "ingredients collected and on the board";
      }
    }
    EXPECT_EQ(Live<Pet>(), ways);
    EXPECT_EQ(Live<Candy>(), ways);
    for (const auto& way : bees.Ways()) EXPECT_FALSE(way->IsMoving());
    for (const Vec2i& cell : {Vec2i{1, 1}, Vec2i{2, 1}, Vec2i{2, 2}, Vec2i{1, 2}}) {
      EXPECT_TRUE(std::ranges::any_of(At(cell.x, cell.y).Modifiers,
                                      [](const Ref<ASlotModifier>& modifier) { return modifier.As<PathView>(); }))
          << "a belt on " << cell.x << ", " << cell.y;
    }
    EXPECT_EQ(registry.Find<ConveyorExtension>()->Paths().size(), 1U);
    EXPECT_EQ(Live<Teleport>(), 1);
    EXPECT_TRUE(registry.GravityLockers().empty());
  }
};

TEST_F(MechanicsUnderFire, EachSpecialChipSwappedAwayAmongThem) {
  EachSpecialChip([this] { ExpectEachGoalCountedOnceAndEachMechanicInPlace(); });
}

TEST_F(MechanicsUnderFire, EachMixOfTwoSpecialChipsAmongThem) {
  EachMixOfTwo([this] { ExpectEachGoalCountedOnceAndEachMechanicInPlace(); });
}

TEST_F(MechanicsUnderFire, EachBoosterAmongThem) {
  EachBooster([this] { ExpectEachGoalCountedOnceAndEachMechanicInPlace(); });
}

TEST_F(MechanicsUnderFire, EachCharactersChargeAmongThem) {
  EachCharacterBooster([this] { ExpectEachGoalCountedOnceAndEachMechanicInPlace(); });
}

}  // namespace
}  // namespace ember
