/*
 * Plays crates and wooden boxes on a five by five board and checks what wears their layers down
 * and how the remaining layers show. Crate() and Box() write the JSON for the block at "K", and
 * each test starts a level from it. The test then either swaps (2, 2) to the right for a real red
 * match or hits cells directly and waits. CrateScene reads the outcome back as a layer count, an
 * animator state or a row of pictures, so its accessors need a started level.
 */
#include <gtest/gtest.h>

#include "engine/animation/clips/state_animator.h"
#include "puzzle/features/blockers/crate_block.h"
#include "puzzle/features/blockers/wooden_box.h"
#include "puzzle/features/goals/collection_goal.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

/// Five by five; the swap of (2, 2) with (3, 2) lines up the reds of the middle row from (0, 2). "K" is the block of
/// the case at (1, 3), above the middle red.
const std::vector<std::string> kBoard = {"gybgy", "bKyrb", "rrgry", "ybrgb", "gybyg"};

// The placeholders are filled in the order layers, color, the reverse of the parameters. Doubled
// braces come out as single ones in the JSON.
std::string Crate(std::string_view color, int layers) {
  return fmt::format(R"("K": [{{"name": "CrateBlock", "type": "Block", "parameters": [{{"name": "layer", "Float": {}}},
                        {{"name": "color", "ItemColor": "{}"}}]}}])",
                     layers, color);
}

std::string Box(int layers) {
  return fmt::format(
      R"("K": [{{"name": "WoodenBox", "type": "Block", "parameters": [{{"name": "layer", "Float": {}}}]}}])", layers);
}

class CrateScene : public SmallBoardScene {
 public:
  // A cast to a reference throws std::bad_cast when the block is of another kind, so a mix-up
  // fails the test at once. The swap tests that wear a block down assert `Block` before they come
  // here.
  static CrateBlock& CrateAt(int x, int y) { return dynamic_cast<CrateBlock&>(*At(x, y).Block); }
  static WoodenBox& BoxAt(int x, int y) { return dynamic_cast<WoodenBox&>(*At(x, y).Block); }
  // Compared with LayersNames, which is indexed by the layers left: a crate with three layers
  // shows LayersNames[3].
  static const std::string& Shown(const CrateBlock& crate) { return crate.TransitionAnimator->CurrentState(); }
  /// The pictures of the box that show, from the bottom.
  static std::vector<bool> Pictures(const WoodenBox& box) {
    // One flag for each picture, shown or not, so a box with two layers left gives {true, true,
    // false}.
    std::vector<bool> shown;
    for (const Ref<Node>& picture : box.layerObjects) shown.push_back(picture->IsActiveSelf());
    return shown;
  }
};

/// A crate's colour, and the layers that the red match beside it leaves of its three.
struct ColorCase {
  const char* color;
  int left;
};

class CrateColors : public CrateScene, public testing::WithParamInterface<ColorCase> {};

// The match takes (0, 2), (1, 2) and (2, 2), and (1, 2) lies right under the crate. A red crate
// goes from 3 layers to 2, while a blue one keeps its 3.
TEST_P(CrateColors, OnlyAMatchOfItsOwnColourBesideItWearsACrateDown) {
  Start(SmallBoardLevel(kBoard, Crate(GetParam().color, 3)));
  EXPECT_EQ(Shown(CrateAt(1, 3)), CrateAt(1, 3).LayersNames[3]);
  SwapAndSettle({2, 2}, Side::Right);
  // A spent move proves that the swap was accepted, so a crate that keeps its layers did have a
  // match beside it.
  EXPECT_EQ(MovesLeft(), 19);
  ASSERT_TRUE(At(1, 3).Block);
  EXPECT_EQ(CrateAt(1, 3).Layer(), GetParam().left);
  EXPECT_EQ(Shown(CrateAt(1, 3)), CrateAt(1, 3).LayersNames[GetParam().left]);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrateColors, testing::Values(ColorCase{"Red", 2}, ColorCase{"Blue", 3}));

TEST_F(CrateScene, TwoChipsMatchedBesideACrateInOneStepTakeOneLayer) {
  Start(SmallBoardLevel(kBoard, Crate("Red", 3)));
  // This chip, left of the crate, starts blue. Made red, it matches the crate's colour just as the
  // red chip below does.
  At(0, 3).Chip()->Colored()->SetColor(ItemColor::Red);
  // No time passes between the two hits, so they fall into one step and take 3 layers to 2, not to
  // 1.
  At(1, 2).HitAndScore(HitReason::Matching, false);
  At(0, 3).HitAndScore(HitReason::Matching, false);
  Wait(0.5);
  EXPECT_EQ(CrateAt(1, 3).Layer(), 2);
}

TEST_F(CrateScene, AWallKeepsTheMatchBelowItFromACrate) {
  // The wall belongs to the crate's own cell and stands between it and (1, 2), where the middle
  // red of the match goes.
  Start(SmallBoardLevel(kBoard, Crate("Red", 3), {.extensions = R"([{"prefab": "puzzle/features/blockers/wall",
                            "cells": [{"coord": [1, 3], "parameters": [{"name": "h", "Float": 1}]}]}])"}));
  SwapAndSettle({2, 2}, Side::Right);
  EXPECT_EQ(MovesLeft(), 19);
  EXPECT_EQ(CrateAt(1, 3).Layer(), 3);
}

TEST_F(CrateScene, NeitherJoinsAMatchAndEachWearsDownAsItsKindDoes) {
  Start(SmallBoardLevel(kBoard, Crate("Green", 2)));
  EXPECT_FALSE(CrateAt(1, 3).CanBeMatched);
  // A hit that asks to ignore layers still takes one layer of a crate.
  At(1, 3).HitAndScore(HitReason::Explosion, true);
  // The first layer has to be gone before the next hit, since two hits in one step could count as
  // one.
  Wait(0.5);
  EXPECT_EQ(CrateAt(1, 3).Layer(), 1);
  // A green chip that a colour bomb destroys beside it.
  At(0, 3).Chip()->Colored()->SetColor(ItemColor::Green);
  At(0, 3).HitAndScore(HitReason::Riddle, false);
  Wait(1);
  EXPECT_FALSE(At(1, 3).Block) << "the last layer went";
}

TEST_F(CrateScene, ACrateWithoutAColourOfTheBoardTakesTheLevelsFirst) {
  // Green leads the level's list, so a crate that fell back on a fixed colour such as red would be
  // noticed.
  const std::string level =
      SmallBoardLevel(kBoard, Crate("Uncolored", 2), {.colors = R"(["Green", "Blue", "Yellow", "Red"])"});
  std::vector<std::string> warnings;
  // Declared after `warnings`, so it is destroyed before the vector that the callback writes to.
  Lifetime listening;
  EngineLog::Written().Add(&listening, [&warnings](const LogLine& line) {
    if (line.kind == LogKind::Warning) warnings.push_back(line.text);
  });
  Start(level);
  EXPECT_EQ(CrateAt(1, 3).Color(), ItemColor::Green);
  EXPECT_EQ(
      std::ranges::count_if(warnings, [](const std::string& text) { return text.find("crate") != std::string::npos; }),
      1)
      << "the level is told";
}

TEST_F(CrateScene, ACrateShowsItsLayersAgainWhenItComesBackIntoView) {
  Start(SmallBoardLevel(kBoard, Crate("Red", 4)));
  CrateBlock& crate = CrateAt(1, 3);
  // The crate is switched off for a tick and on again. Its animator must then show the state for
  // all four layers, not the one it would start in by default.
  crate.GetNode().SetActive(false);
  Tick();
  crate.GetNode().SetActive(true);
  Tick();
  EXPECT_EQ(Shown(crate), crate.LayersNames[4]);
}

TEST_F(CrateScene, AWoodenBoxLosesItsTopLayerToAnyMatchBesideIt) {
  Start(SmallBoardLevel(kBoard, Box(2)));
  // Two of the three pictures show. The match hides the upper one and the explosion then takes the
  // last layer, which removes the block.
  EXPECT_EQ(Pictures(BoxAt(1, 3)), (std::vector<bool>{true, true, false}));
  SwapAndSettle({2, 2}, Side::Right);
  ASSERT_TRUE(At(1, 3).Block);
  EXPECT_EQ(BoxAt(1, 3).Layer(), 1);
  EXPECT_EQ(Pictures(BoxAt(1, 3)), (std::vector<bool>{true, false, false}));
  At(1, 3).HitAndScore(HitReason::Explosion, false);
  Wait(1);
  EXPECT_FALSE(At(1, 3).Block);
}

// Unlike a crate, which loses one layer to such a hit, a box with all three layers goes at once.
TEST_F(CrateScene, AHitThatIgnoresLayersSmashesAWoodenBoxAtOnce) {
  Start(SmallBoardLevel(kBoard, Box(3)));
  At(1, 3).HitAndScore(HitReason::Explosion, true);
  Wait(1);
  EXPECT_FALSE(At(1, 3).Block);
}

/// A layer count that a level gives a crate or a wooden box, and the count it starts with.
struct LayersCase {
  const char* what;
  bool crate;
  int authored;
  int started;
};

class CrateAndBoxLayers : public CrateScene, public testing::WithParamInterface<LayersCase> {};

TEST_P(CrateAndBoxLayers, StartWithinTheirOwnCountAndTheLevelIsTold) {
  const LayersCase& given = GetParam();
  std::vector<std::string> warnings;
  Lifetime listening;
  // Listening starts before the level does, because the warning is written while the level is
  // being set up.
  EngineLog::Written().Add(&listening, [&warnings](const LogLine& line) {
    if (line.kind == LogKind::Warning) warnings.push_back(line.text);
  });
  Start(SmallBoardLevel(kBoard, given.crate ? Crate("Red", given.authored) : Box(given.authored)));
  const int layer = given.crate ? CrateAt(1, 3).Layer() : BoxAt(1, 3).Layer();
  EXPECT_EQ(layer, given.started);
  // Exactly one warning is wanted: none would hide the bad count from the level's author, and more
  // would repeat it.
  EXPECT_EQ(
      std::ranges::count_if(
          warnings, [](const std::string& text) { return text.find("layers are not among") != std::string::npos; }),
      1);
}

// `what` becomes part of the test's name, so it must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(, CrateAndBoxLayers,
                         testing::Values(LayersCase{"CrateOfNone", true, 0, 1},
                                         LayersCase{"CrateOfTooMany", true, CrateBlock::kLayerCount + 3,
                                                    CrateBlock::kLayerCount},
                                         LayersCase{"BoxOfNone", false, 0, 1}, LayersCase{"BoxOfTooMany", false, 9, 3}),
                         [](const testing::TestParamInfo<LayersCase>& info) { return info.param.what; });

TEST_F(CrateScene, AGoalOfEveryCrateCountsThemAndIsMetWhenTheLastBreaks) {
  // The goal is given no count of its own and takes the one crate on the board as its target.
  Start(SmallBoardLevel(kBoard, Crate("Red", 1), {.goals = R"([{"prefab": "puzzle/features/goals/crate_goal"}])"}));
  auto& goal = Goal<CollectionGoal>();
  EXPECT_EQ(goal.Count(), 1);
  SwapAndSettle({2, 2}, Side::Right);
  EXPECT_TRUE(goal.IsComplete());
}

}  // namespace
}  // namespace ember
