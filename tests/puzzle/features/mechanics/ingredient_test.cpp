/*
 * Plays small levels with ingredient chips and checks their way to a holder, when they count for
 * the goal, and when the generators may make more of them. IngredientLevel() writes the level as
 * JSON, Start() plays it, and the tests then clear cells or destroy chips and look at the goal,
 * the chips' PathToHolder and the live objects. The board, the registry and the probabilities are
 * reached through the shared RunTimeData, so a level must be running before the helpers are used.
 * Tests that need to catch an ingredient on its way to the counter wait for that moment and settle
 * the board only afterwards.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/features/bombs/smart_target_selector.h"
#include "puzzle/features/generation/probability/probability_runtime.h"
#include "puzzle/features/goals/ingredients_goal.h"
#include "puzzle/features/mechanics/ingredient_chip.h"
#include "puzzle/features/mechanics/ingredient_holder.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/ui/effects/collection_effect.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

constexpr const char* kChip = R"({"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Purple"}]})";
// A second colour keeps the left part free of lines: a column of "k", "m" and "h" is purple,
// orange, purple, where a single colour would make three in a row.
constexpr const char* kOtherChip =
    R"({"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Orange"}]})";

/// "I" is an ingredient, "J" one under chains, "k" a purple chip and "m" an orange one, colours that the level never
/// makes, "h" a purple chip over a holder, "t" one over a teleport to (2, 2); the right part is the shared board of
/// chips that make no line, with one move.
std::string IngredientLevel(const std::vector<std::string>& left, int target, std::string extensions = {}) {
  // Each row becomes the four cells given by the test followed by four shared ones, so the shared
  // board starts at x = 4. `left` needs three strings, top row first, and four characters in each
  // keep the coordinates used in the tests right.
  std::vector<std::string> rows = {"RGBY", "bryg", "rgby"};
  for (std::size_t row = 0; row < rows.size(); ++row) rows[row] = left[row] + rows[row];
  const std::string legend = fmt::format(
      R"("I": [{{"name": "IngredientChip"}}], "k": [{0}], "m": [{1}], "h": [{0}, {{"name": "IngredientHolder", "type": "Modifier"}}],
         "J": [{{"name": "IngredientChip"}}, {{"name": "Chains", "type": "Block", "parameters": [{{"name": "layer", "Float": 1}}]}}],
         "t": [{0}, {{"name": "Teleport", "type": "Modifier", "parameters": [{{"name": "target", "Coordinate": [2, 2]}}]}}])",
      kChip, kOtherChip);
  std::string level = SmallBoardLevel(
      rows, legend,
      {.goals = fmt::format(
           R"([{{"prefab": "puzzle/features/goals/ingredients_goal", "parameters": [{{"name": "target", "Float": {}}}]}}])",
           target),
       .extensions = std::move(extensions)});
  // The generators may make ingredients too.
  const std::string plain = R"({"ChipName": "SimpleChip", "Probabilities": [1, 1, 1, 1]})";
  // The searched text has to match what SmallBoardLevel() writes character for character. If it is
  // not found, find() gives npos and replace() throws std::out_of_range, so a change of format
  // there stops these tests at once.
  level.replace(level.find(plain), plain.size(),
                plain + R"(, {"ChipName": "IngredientChip", "Probabilities": [0.01, 0.01, 0.01, 0.01]})");
  return level;
}

class Ingredients : public SmallBoardScene {
 public:
  IngredientsGoal& Goal() const { return *Session().Goals().front().As<IngredientsGoal>(); }
  IngredientChip* IngredientIn(int x, int y) const { return dynamic_cast<IngredientChip*>(At(x, y).Chip()); }
  bool MayBeMade() const {
    return RunTimeData::SharedInstance()->FieldAssistant->MainProbabilityRuntime->HaveProbability("IngredientChip");
  }
  // Every cell given must hold a chip. Nothing falls into the gaps until the caller turns the mode
  // to gravity.
  void KillChips(std::initializer_list<Vec2i> cells) {
    for (const Vec2i& cell : cells) At(cell.x, cell.y).Chip()->Kill();
  }
  void Fall() {
    Rule().Mode = PlayingMode::Gravity;
    Tick();
    Settle();
  }
};

TEST_F(Ingredients, AnIngredientPassesATeleportAndIsCollectedOnItsHolder) {
  // The ingredient starts at (0, 2) above the teleport at (0, 0), whose exit is (2, 2); the holder
  // lies at (2, 0), at the bottom of that column.
  Start(IngredientLevel({"I.k.", "m.m.", "t.h."}, 1));
  ASSERT_EQ(Goal().IngredientsOnTheField().size(), 1U);
  EXPECT_FALSE(Goal().IsComplete());
  // Its way goes down to the teleport and on from the teleport's exit.
  const std::vector<Ref<Slot>>& way = IngredientIn(0, 2)->PathToHolder;
  ASSERT_FALSE(way.empty());
  EXPECT_EQ(way.front(), &At(0, 1)) << "the chips below it are in its way";
  // Airplanes favour the cells of its way while the goal wants more.
  SmartTargetSelector& selector = Node::Create("Selector").Add<SmartTargetSelector>();
  // (0, 1) is on the way before the teleport and (2, 1) on the way after it, and both are worth
  // the same 120. (4, 1) belongs to the shared part, off the way, and is worth nothing.
  EXPECT_EQ(selector.IngredientsValue({0, 1}), 120);
  EXPECT_EQ(selector.IngredientsValue({2, 1}), 120);
  EXPECT_EQ(selector.IngredientsValue({4, 1}), 0);

  // Empties the whole way, the two cells under the ingredient and all three of the exit's column,
  // so that one fall takes it through the teleport and down to the holder.
  KillChips({{0, 1}, {0, 0}, {2, 2}, {2, 1}, {2, 0}});
  Fall();
  // The level is won, and its board is gone.
  EXPECT_TRUE(Goal().IsComplete());
}

TEST_F(Ingredients, TheGoalLetsTheGeneratorsMakeIngredientsWhileFewerAreOnTheBoardThanItStillWants) {
  Start(IngredientLevel({"I.k.", "m.m.", "k.h."}, 3));
  EXPECT_TRUE(MayBeMade()) << "one on the board, three wanted";
  FieldAssistant& field = *RunTimeData::SharedInstance()->FieldAssistant;
  // The plain chips go first to make room, and an ingredient is then put on each cell in turn. The
  // count on the board rises from 1 to 2, still below the target of 3, and then to 3, where making
  // more has to stop.
  KillChips({{0, 1}, {2, 2}});
  field.Add<IngredientChip>(&At(0, 1), ItemColor::Unknown);
  EXPECT_TRUE(MayBeMade());
  field.Add<IngredientChip>(&At(2, 2), ItemColor::Unknown);
  EXPECT_FALSE(MayBeMade()) << "three on the board";

  // The one over the holder is collected: it counts as collected while its icon flies.
  KillChips({{2, 1}, {2, 0}});
  // Fall() is not used here because it would settle the board and so miss the flight. The wait
  // stops when the goal's list drops to two; with the one in flight that still makes three, so no
  // more may be made.
  Rule().Mode = PlayingMode::Gravity;
  ASSERT_TRUE(WaitFor([this] { return Goal().IngredientsOnTheField().size() == 2; }, 5));
  EXPECT_FALSE(MayBeMade()) << "two on the board and one on its way to the counter";
  Settle();
  EXPECT_FALSE(Goal().IsComplete());
}

TEST_F(Ingredients, OneHeldUnderABlockerMustFirstBeFreed) {
  Start(IngredientLevel({"J.k.", "m.m.", "h.h."}, 1));
  const IngredientChip* ingredient = IngredientIn(0, 2);
  ASSERT_NE(ingredient, nullptr);
  ASSERT_TRUE(At(0, 2).Block);
  // A holder lies straight below at (0, 0), yet the way holds nothing but the blocked cell, since
  // that is what has to be cleared first.
  EXPECT_EQ(ingredient->PathToHolder, (std::vector<Ref<Slot>>{&At(0, 2)})) << "its way is its own cell";
}

TEST_F(Ingredients, OneCollectedWhileThePlayerIsToMoveRefillsTheBoardAndOneMoreThanWantedCountsNothing) {
  Start(IngredientLevel({"I.I.", "m.m.", "h.h."}, 1));
  ASSERT_EQ(Rule().CurrentMode(), PlayingMode::Wait);
  const auto flights = [] { return RunTimeData::SharedInstance()->RuntimeContentManager->Count<CollectionEffect>(); };
  // Effects already alive are taken off the later count, so the difference covers only what the
  // two destroyed ingredients send off. The target is 1, so only one flight may start.
  const int flyingBefore = flights();
  IngredientIn(0, 2)->Destroy();
  IngredientIn(2, 2)->Destroy();
  ASSERT_TRUE(WaitFor([] { return Rule().CurrentMode() != PlayingMode::Wait; }, 2))
      << "the end of its destruction sets gravity going";
  EXPECT_TRUE(Goal().IsComplete());
  EXPECT_EQ(flights() - flyingBefore, 1) << "the second one is not counted, and flies nowhere";
}

TEST_F(Ingredients, AWayRoundAGravityLoopIsNoWayAndAHolderTurnsToItsCellsGravity) {
  // The ingredient's corner turns round in a ring; the holder's cell falls up.
  const auto entry = [](int x, int y, const char* side) {
    return fmt::format(
        R"({{"coord": [{}, {}], "parameters": [{{"name": "{}", "Float": 1}}, {{"name": "DiagonalRestrict", "Float": 1}}]}})",
        x, y, side);
  };
  // Followed from the ingredient, the ring runs (0, 1) right to (1, 1), up to (1, 2), left to (0,
  // 2) and down to (0, 1) again. It never enters (0, 0), where the holder is, so a search along
  // gravity must notice the repeat to come to an end.
  std::string cells = entry(0, 1, "Right") + ", " + entry(1, 1, "Top") + ", " + entry(1, 2, "Left") + ", " +
                      entry(0, 2, "Bottom") + ", " + entry(0, 0, "Top");
  // The shared part on the right is given ordinary downward gravity, cell by cell.
  for (int x = 4; x < 8; ++x) {
    for (int y = 0; y < 3; ++y) cells += ", " + entry(x, y, "Bottom");
  }
  Start(IngredientLevel(
      {"km..", "Ik..", "h..."}, 1,
      fmt::format(R"([{{"prefab": "puzzle/features/mechanics/anti_gravitation", "cells": [{}]}}])", cells)));
  const IngredientChip* ingredient = IngredientIn(0, 1);
  ASSERT_NE(ingredient, nullptr);
  EXPECT_FALSE(std::ranges::any_of(ingredient->PathToHolder,
                                   [](const Ref<Slot>& cell) { return cell && IngredientHolder::IsIn(*cell); }));
  const IngredientHolder* holder = At(0, 0).Modifiers.front().As<IngredientHolder>();
  ASSERT_NE(holder, nullptr);
  // Adding 360 before the remainder brings -180 and 180 to the same value: -180 gives 180, and 180
  // gives 540 and then 180.
  EXPECT_NEAR(std::fmod(holder->Arrow->LocalAngle() + 360, 360), 180, 0.01);
}

}  // namespace
}  // namespace ember
