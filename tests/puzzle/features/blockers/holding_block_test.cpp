/*
 * Plays blocks that hold a chip in their cell, chains and locks, on a five by five level. A level
 * is built from rows of text and a legend, then a hit, a swap or a drag is made, and the block,
 * the chip under it, the score and the goal are read once some time has passed. The held chip has
 * to remain the same object throughout, so the tests keep its pointer from before the action and
 * compare it afterwards.
 */
#include "puzzle/features/blockers/holding_block.h"

#include <gtest/gtest.h>

#include "engine/animation/clips/state_animator.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/features/blockers/chains.h"
#include "puzzle/features/blockers/lock_block.h"
#include "puzzle/features/goals/collection_goal.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

/// Five by five; its moves are (2, 2) with (3, 2), which lines up the reds of the middle row from (0, 2), (2, 1) with
/// (3, 1), and (2, 1) with (2, 2). "H" is the block of the case over a red chip, "E" the same block over no chip.
const std::vector<std::string> kBoard = {"gybgy", "bgyrb", "Hrgry", "ybrgb", "gybyg"};

// The doubled braces are fmt's escape for single ones, so the result is one JSON object with the
// layer count as a parameter.
std::string Block(std::string_view name, int layers) {
  return fmt::format(R"({{"name": "{}", "type": "Block", "parameters": [{{"name": "layer", "Float": {}}}]}})", name,
                     layers);
}

// Both letters are always defined, so a board may use either or both without changing the legend.
std::string Legend(std::string_view name, int layers, std::string_view chip = "Red") {
  return fmt::format(R"("H": [{}, {}], "E": [{}])", PlainChip(chip), Block(name, layers), Block(name, layers));
}

class HoldingBlockScene : public SmallBoardScene {
 public:
  void StartWith(std::string_view name, int layers, const std::vector<std::string>& board = kBoard,
                 std::string_view chip = "Red") {
    Start(SmallBoardLevel(board, Legend(name, layers, chip)));
  }
  // Gives null both for a cell without a block and for a block of another kind, so tests assert it
  // before they read a layer.
  static HoldingBlock* Held(int x, int y) { return dynamic_cast<HoldingBlock*>(At(x, y).Block.Get()); }
};

/// A block, how many layers it has, the hit, and the layers left (0: destroyed).
struct HitCase {
  const char* name;
  int layers;
  bool ignoreLayers;
  int left;
};

class HoldingBlockHits : public HoldingBlockScene, public testing::WithParamInterface<HitCase> {};

// Chains with two layers go from 2 to 0 when the hit ignores layers, while a lock with three goes
// only to 2. A lock with one layer breaks under the same hit simply because that layer was its
// last.
TEST_P(HoldingBlockHits, EachHitTakesALayerAndOnlyChainsGiveWayToAHitThatIgnoresLayers) {
  const HitCase& hit = GetParam();
  StartWith(hit.name, hit.layers);
  const AChip* chip = At(0, 2).Chip();
  const int score = Session().GetScore();
  At(0, 2).HitAndScore(HitReason::Explosion, hit.ignoreLayers);
  Wait(1);
  if (hit.left == 0) {
    EXPECT_FALSE(At(0, 2).Block) << "destroyed";
    EXPECT_EQ(At(0, 2).Chip(), chip) << "and the chip it held is free";
    // The checks below read the block, which no longer exists in this case.
    return;
  }
  ASSERT_TRUE(Held(0, 2));
  EXPECT_EQ(Held(0, 2)->Layer(), hit.left);
  // The names are indexed from zero, so two layers left means the animator rests in
  // LayersNames[1].
  EXPECT_EQ(Held(0, 2)->TransitionAnimator->CurrentState(), Held(0, 2)->LayersNames[hit.left - 1]);
  EXPECT_EQ(At(0, 2).Chip(), chip) << "the hit took a layer, not the chip";
  EXPECT_EQ(Session().GetScore() - score, 1) << "a point for the layer";
}

INSTANTIATE_TEST_SUITE_P(Cases, HoldingBlockHits,
                         testing::Values(HitCase{"Chains", 2, false, 1}, HitCase{"Chains", 1, false, 0},
                                         HitCase{"Chains", 2, true, 0}, HitCase{"LockBlock", 3, false, 2},
                                         HitCase{"LockBlock", 3, true, 2}, HitCase{"LockBlock", 1, true, 0}));

TEST_F(HoldingBlockScene, AHeldChipJoinsTheMatchesOfItsColourWhichWearTheBlockDown) {
  StartWith("Chains", 2);
  const AChip* chip = At(0, 2).Chip();
  // The green chip of (2, 2) changes places with the red one of (3, 2), so the middle row starts
  // with three reds, the first of them under the chains.
  SwapAndSettle({2, 2}, Side::Right);
  EXPECT_EQ(MovesLeft(), 19);
  ASSERT_TRUE(Held(0, 2));
  EXPECT_EQ(Held(0, 2)->Layer(), 1);
  EXPECT_EQ(At(0, 2).Chip(), chip) << "it stays in its cell, under the chains";
  EXPECT_FALSE(At(1, 2).Chip() && At(1, 2).Chip() == chip);
}

TEST_F(HoldingBlockScene, AHeldChipNeitherFallsNorSwaps) {
  // The green chip at (2, 2) is held: the swap that would line up the reds of its row is refused.
  StartWith("LockBlock", 1, {"gybgy", "bgyrb", "rrHry", "ybrgb", "gybyg"}, "Green");
  const AChip* held = At(2, 2).Chip();
  DragAndSettle({2, 2}, Side::Right);
  // The count is still the full 20, so the refused swap cost no move.
  EXPECT_EQ(MovesLeft(), 20);
  EXPECT_EQ(At(2, 2).Chip(), held);
  EXPECT_FALSE(At(2, 2).Gravity());
  At(2, 2).HitAndScore(HitReason::Explosion, false);
  Wait(1);
  EXPECT_TRUE(At(2, 2).Gravity()) << "free once the lock is gone";
}

TEST_F(HoldingBlockScene, ABombMadeUnderBreakingChainsLetsThemFinishBreaking) {
  // A match that took the chains' last layer and made a bomb in their cell, as the match resolution does.
  StartWith("Chains", 1);
  // There is no wait between this hit and the bomb, so the bomb arrives while the chains are still
  // breaking.
  At(0, 2).HitAndScore(HitReason::Matching, false);
  ASlotContent* bomb = Hub().FieldAssistant->Add(Hub().Content->GetPrefab<ASlotContent>("HorizontalBomb"), &At(0, 2),
                                                 ItemColor::Red, true);
  ASSERT_TRUE(bomb);
  Wait(1);
  EXPECT_FALSE(At(0, 2).Block) << "the chains broke";
  EXPECT_EQ(At(0, 2).Chip(), bomb);
  // Nothing may be left halfway through its destruction once the chains are done.
  EXPECT_TRUE(Hub().RuntimeContentManager->DestroyingsList().empty());
}

TEST_F(HoldingBlockScene, TakesTheColourOfTheChipItHolds) {
  StartWith("Chains", 2, {"gybgy", "bgyrb", "HrgrE", "ybrgb", "gybyg"}, "Blue");
  HoldingBlock& overBlue = *Held(0, 2);
  EXPECT_EQ(overBlue.Color(), ItemColor::Blue);
  // Setting another colour has no effect, since the block reports the colour of the chip under it.
  overBlue.SetColor(ItemColor::Red);
  EXPECT_EQ(overBlue.Color(), ItemColor::Blue);
  EXPECT_EQ(Held(4, 2)->Color(), ItemColor::Unknown) << "over no chip";
}

TEST_F(HoldingBlockScene, ALayerCountOutsideTheBlocksOwnStartsWithinIt) {
  Start(SmallBoardLevel({"gybgy", "bgyrb", "HrgrE", "ybrgb", "gybyg"},
                        fmt::format(R"("H": [{}, {}], "E": [{}, {}])", PlainChip("Red"), Block("Chains", 5),
                                    PlainChip("Yellow"), Block("LockBlock", 0))));
  // Chains asked for five layers are cut to their maximum, and the lock asked for none is raised
  // to one.
  EXPECT_EQ(Held(0, 2)->Layer(), Chains::kLayerCount);
  EXPECT_EQ(Held(4, 2)->Layer(), 1);
}

TEST_F(HoldingBlockScene, AGoalOfEveryChainCountsTheBoardsChainsAndIsMetAsTheLastOneBreaks) {
  Start(SmallBoardLevel({"gybgy", "bgyrb", "HrgrE", "ybrgb", "gybyg"}, Legend("Chains", 2),
                        {.goals = R"([{"prefab": "puzzle/features/goals/chains_goal"}])"}));
  auto& goal = Goal<CollectionGoal>();
  // One chain lies over a red chip and the other over no chip; both count.
  EXPECT_EQ(goal.Count(), 2);
  EXPECT_FALSE(goal.IsComplete());
  // This hit ignores layers and breaks the first chain outright. The next one takes one of the
  // second chain's two layers, so that chain still stands.
  At(0, 2).HitAndScore(HitReason::Explosion, true);
  At(4, 2).HitAndScore(HitReason::Explosion, false);
  Wait(0.5);
  EXPECT_FALSE(goal.IsComplete()) << "one chain is left, with one layer";
  At(4, 2).HitAndScore(HitReason::Explosion, false);
  // The goal must be complete this soon after the last break, whereas its count is read only after
  // three more seconds.
  Wait(0.1);
  EXPECT_TRUE(goal.IsComplete());
  Wait(3);
  EXPECT_EQ(goal.Count(), 0);
  EXPECT_TRUE(goal.Scored);
}

}  // namespace
}  // namespace ember
