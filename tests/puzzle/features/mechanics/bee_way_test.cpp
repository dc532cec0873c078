/*
 * Plays small levels in which bees walk along roads to a flower, one cell for each hit. BeeBoard()
 * and BeeLevel() write the level text, Start() loads it, and hits on a cell or on the bee set a
 * step going. A step may first have to clear the next cell or wait for it, and meanwhile the bee
 * holds gravity. The tests therefore look at three things: where the bee stands, whether its way
 * is still moving, and whether gravity was let go, since a lock left behind would stop the board.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "puzzle/board/contents/chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/features/goals/moving_way_goal.h"
#include "puzzle/features/mechanics/bee_extension.h"
#include "puzzle/features/mechanics/candy.h"
#include "puzzle/features/mechanics/ingredient_chip.h"
#include "puzzle/features/mechanics/pet.h"
#include "puzzle/features/mechanics/road_tile.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

/// "P" is a bee on its road, "o" a road under a chip, "_" a road over nothing, "C" the flower.
std::string BeeBoard(const std::vector<std::string>& rows, std::string_view ways, std::string_view legend = {}) {
  constexpr const char* kRoad = R"({"name": "RoadTile", "type": "Modifier"})";
  // This text goes through fmt, so its own braces are doubled; {0} puts the same road tile under
  // the bee, the chip and the empty cell. The legend adds keys of a single test, with a comma only
  // when there is one.
  const std::string keys = fmt::format(
      R"("P": [{{"name": "Pet", "type": "Block"}}, {0}],
         "o": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Purple"}}]}}, {0}],
         "_": [{0}],
         "C": [{{"name": "Candy", "type": "Block"}}]{1}{2})",
      kRoad, legend.empty() ? "" : ", ", legend);
  // The ways are JSON inside a JSON string. That is why callers write their quotes with a
  // backslash even within raw strings.
  const std::string extensions = fmt::format(
      R"([{{"prefab": "puzzle/features/mechanics/bee_extension",
           "parameters": [{{"name": "BeeWay", "Text": "{{\"Ways\": [{}]}}"}}]}}])",
      ways);
  return SmallBoardLevel(
      rows, keys, {.goals = R"([{"prefab": "puzzle/features/goals/moving_way_goal"}])", .extensions = extensions});
}

/// `left` beside the shared board of chips that make no line, with one move.
std::string BeeLevel(const std::vector<std::string>& left, std::string_view ways, std::string_view legend = {}) {
  // Each row of the left part goes in front of a shared row: "P_C" with "RGBY" gives "P_CRGBY".
  // The rows of the left part must be equally long to keep the board rectangular, and only the
  // first three are used. The first row is the top one, at y = 2.
  std::vector<std::string> rows = {"RGBY", "bryg", "rgby"};
  for (std::size_t row = 0; row < rows.size(); ++row) rows[row] = (row < left.size() ? left[row] : "") + rows[row];
  return BeeBoard(rows, ways, legend);
}

class BeeWays : public SmallBoardScene {
 public:
  // The extension and the goal are looked up anew on each call and dereferenced unchecked, so both
  // are only for use after Start().
  BeeExtension& Bees() const { return *RunTimeData::SharedInstance()->RuntimeContentManager->Find<BeeExtension>(); }
  MovingWayGoal& Goal() const { return *Session().Goals().front().As<MovingWayGoal>(); }
  // Null when the cell holds no block or a block that is not a bee.
  Pet* PetAt(int x, int y) const { return dynamic_cast<Pet*>(At(x, y).Block.Get()); }
  /// Hits the cell as a blast would, and waits for the bee to stop walking.
  void HitAndWait(int x, int y) {
    At(x, y).Hit(HitReason::Explosion, false);
    // A finished way is taken off the list, and an empty list also counts as standing still, so
    // the last step ends the wait too. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    ASSERT_TRUE(WaitFor(
        [this] { return std::ranges::none_of(Bees().Ways(), [](const auto& way) { return way->IsMoving(); }); }, 5));
  }
  bool HoldsGravity() const { return !RunTimeData::SharedInstance()->RuntimeContentManager->GravityLockers().empty(); }
};

TEST_F(BeeWays, ABeeWalksOneCellForEachHitAndTheStepOntoTheFlowerFinishesTheWay) {
  // Three cells: a walk over an empty road, then the step onto the flower.
  Start(BeeLevel({"P_C", "...", "..."}, R"({\"Positions\": [[0, 2], [1, 2], [2, 2]]})"));
  std::vector<Vec2i> moves;
  // Declared after the list that the listener writes to, so it is destroyed before that list.
  Lifetime listening;
  Project::PetMoved->Add(&listening, [&](const Project::Slots& cells) { moves.push_back(cells.back()->Position); });
  Pet* bee = PetAt(0, 2);
  ASSERT_NE(bee, nullptr);
  ASSERT_EQ(Bees().Ways().size(), 1U);
  EXPECT_FALSE(Goal().IsComplete());
  // The reference turns false once the tile is destroyed, which is how the test sees the road
  // vanish.
  const Ref<RoadTile> firstTile = Bees().Ways().front()->AllPath().front().RoadTile;
  ASSERT_TRUE(firstTile);

  HitAndWait(0, 2);
  EXPECT_EQ(PetAt(1, 2), bee);
  EXPECT_EQ(At(0, 2).Block.Get(), nullptr);
  // Completed here means that only the step onto the flower is left; the goal is not met before
  // that step is made.
  EXPECT_TRUE(Bees().Ways().front()->IsCompleted()) << "the next step is the last";
  EXPECT_FALSE(HoldsGravity());
  Wait(1);
  EXPECT_FALSE(firstTile) << "the road it left faded away";

  // The hit goes to the cell where the bee now stands, not to the start of its road.
  HitAndWait(1, 2);
  EXPECT_TRUE(Bees().Ways().empty());
  EXPECT_EQ(At(2, 2).Block.Get(), nullptr) << "bee and flower are gone";
  EXPECT_TRUE(Goal().IsComplete());
  // The event came once for each step, with the cell entered as the last of its slots.
  EXPECT_EQ(moves, (std::vector<Vec2i>{{1, 2}, {2, 2}}));
}

TEST_F(BeeWays, WhatStandsInTheWayIsDestroyedWholeBeforeTheBeeWalksIn) {
  // The road's cell holds a chip under two-layer chains.
  Start(BeeLevel({"PcC", "...", "..."}, R"({\"Positions\": [[0, 2], [1, 2], [2, 2]]})",
                 R"("c": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Purple"}]},
                          {"name": "Chains", "type": "Block", "parameters": [{"name": "layer", "Float": 2}]},
                          {"name": "RoadTile", "type": "Modifier"}])"));
  Pet* bee = PetAt(0, 2);
  // This is the only hit in the test. It has to take off both layers of chain and the chip below
  // them before the bee can walk in.
  At(0, 2).Hit(HitReason::Explosion, false);
  Tick();
  EXPECT_TRUE(HoldsGravity()) << "the bee holds gravity while it clears its way";
  ASSERT_TRUE(WaitFor([&] { return PetAt(1, 2) == bee; }, 5));
  EXPECT_EQ(At(1, 2).Chip(), nullptr) << "chains and chip went in one hit";
  // Waited for on its own, because the bee may stand in its new cell before it lets go of gravity.
  ASSERT_TRUE(WaitFor([this] { return !HoldsGravity(); }, 5));
}

TEST_F(BeeWays, ABeeFacesTheWayItWalks) {
  // A road from right to left, then up.
  Start(BeeLevel({"C_.", "._P", "..."}, R"({\"Positions\": [[2, 1], [1, 1], [1, 2], [0, 2]]})"));
  Pet* bee = PetAt(2, 1);
  // From (2, 1) to (1, 1) x falls, so the figure is mirrored. The next step, from (1, 1) to (1,
  // 2), leaves x as it is, and the figure turns back.
  HitAndWait(2, 1);
  EXPECT_LT(bee->Figure->LocalScale().x, 0) << "walking left, it faces left";
  HitAndWait(1, 1);
  EXPECT_GT(bee->Figure->LocalScale().x, 0) << "walking up, it faces right";
}

TEST_F(BeeWays, ASecondHitWhileTheBeeWalksIsLost) {
  Start(BeeLevel({"P__C", "....", "...."}, R"({\"Positions\": [[0, 2], [1, 2], [2, 2], [3, 2]]})"));
  Pet* bee = PetAt(0, 2);
  At(0, 2).Hit(HitReason::Explosion, false);
  // The first hit set the bee walking. This one strikes the cell it is heading for and the next
  // one the bee itself; had either been kept for later, the bee would end at (2, 2) or beyond.
  At(1, 2).Hit(HitReason::Explosion, false);
  bee->Hit(HitReason::Explosion, false);
  ASSERT_TRUE(WaitFor([this] { return !Bees().Ways().front()->IsMoving(); }, 5));
  EXPECT_EQ(PetAt(1, 2), bee);
}

/// The upper bee's way runs down through the crossing (1, 1), where the lower way's bee stands; "X" holds that bee and
/// a road tile for each way, and `beyond` is what the lower bee has next.
std::string Crossing(std::string_view beyond) {
  // The left part reads from top to bottom: the upper bee at y = 2, the crossing at y = 1 with the
  // lower way running right from it, and the upper way's flower at y = 0.
  return BeeLevel({".P..", fmt::format(".X{}C", beyond), ".C.."},
                  R"({\"Positions\": [[1, 2], [1, 1], [1, 0]]}, {\"Positions\": [[1, 1], [2, 1], [3, 1]]})",
                  R"("X": [{"name": "Pet", "type": "Block"}, {"name": "RoadTile", "type": "Modifier"},
                           {"name": "RoadTile", "type": "Modifier"}])");
}

TEST_F(BeeWays, AtACrossingTheBeeThatStandsThereStepsOnFirst) {
  Start(Crossing("_"));
  Pet* upper = PetAt(1, 2);
  Pet* lower = PetAt(1, 1);
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(lower, nullptr);
  // One hit moves both bees: the lower one goes from (1, 1) to (2, 1), and the upper one takes the
  // cell it left.
  HitAndWait(1, 2);
  EXPECT_EQ(PetAt(1, 1), upper);
  EXPECT_EQ(PetAt(2, 1), lower);
}

TEST_F(BeeWays, ABeeThatCannotMakeRoomAtACrossingKeepsItsCellAndTheOtherWaits) {
  // The lower bee has a chip to clear before it can step on.
  Start(Crossing("o"));
  Pet* upper = PetAt(1, 2);
  Pet* lower = PetAt(1, 1);
  At(1, 2).Hit(HitReason::Explosion, false);
  // The hit on the upper bee also set the lower one going, which clears its chip and then steps on
  // to (2, 1).
  ASSERT_TRUE(WaitFor([&] { return PetAt(2, 1) == lower; }, 5));
  ASSERT_TRUE(WaitFor([this] { return !HoldsGravity(); }, 5));
  EXPECT_EQ(PetAt(1, 2), upper) << "the upper bee dropped its step";
  // The crossing is free by now, but the dropped step is not taken up again by itself.
  EXPECT_EQ(At(1, 1).Block.Get(), nullptr);
}

TEST_F(BeeWays, WhatNoHitCanClearDropsTheStepAndLetsGravityGoOn) {
  // A flower that belongs to no way stands on the road.
  Start(BeeLevel({"PC_C", "....", "...."}, R"({\"Positions\": [[0, 2], [1, 2], [2, 2], [3, 2]]})"));
  Pet* bee = PetAt(0, 2);
  At(0, 2).Hit(HitReason::Explosion, false);
  Tick();
  // One frame after the hit the step is already given up: no lock is left, the way is not moving
  // and the bee has not left its cell.
  EXPECT_FALSE(HoldsGravity());
  EXPECT_FALSE(Bees().Ways().front()->IsMoving());
  EXPECT_EQ(PetAt(0, 2), bee);
}

TEST_F(BeeWays, ABeeWaitingForItsCellGoesOnWhenABoosterPutsABombInPlaceOfWhatIsBeingDestroyedThere) {
  Start(BeeLevel({"PoC", "...", "..."}, R"({\"Positions\": [[0, 2], [1, 2], [2, 2]]})"));
  // The listeners below compare addresses with this reference, so each adds 1 for this very chip
  // and 0 for any other content.
  const Ref<ASlotContent> chip = At(1, 2).Chip();
  int announced = 0;
  int destroyed = 0;
  Lifetime listening;
  Project::OnSlotContentPrepareToDestroy->Add(&listening,
                                              [&](ASlotContent& content) { announced += &content == chip.Get(); });
  Project::OnSlotContentDestroyed->Add(&listening, [&](ASlotContent& content) { destroyed += &content == chip.Get(); });
  // The order matters: the chip is hit first, so that it is already on its way out when the bee
  // asks for its cell.
  At(1, 2).Hit(HitReason::Explosion, false);
  PetAt(0, 2)->Hit(HitReason::Explosion, false);
  ASSERT_TRUE(WaitFor([&] { return announced == 1; }, 1));
  ASSERT_TRUE(chip->IsDestroying());
  ASSERT_TRUE(HoldsGravity()) << "the bee waits for its next cell";

  ASSERT_NE(Hub().FieldAssistant->Add(Hub().Content->GetPrefab<ASlotContent>("HorizontalBomb"), &At(1, 2),
                                      ItemColor::Unknown, true),
            nullptr);
  // No frame passes between Add() and these checks, so the destroy event must have come by the
  // time the bomb is in place.
  EXPECT_EQ(destroyed, 1) << "the chip went with its destroy event";
  EXPECT_EQ(announced, 1) << "the goals heard of the chip's destruction once";
  // Only the release is checked here, not the cell in which the bee ends up.
  EXPECT_TRUE(WaitFor([this] { return !HoldsGravity() && !Bees().Ways().front()->IsMoving(); }, 5))
      << "the bee let go of gravity";
}

TEST_F(BeeWays, ABeeWaitingForAColourBombThatGoesOffInAMixWalksOnOnceTheBombIsGone) {
  // A colour bomb on the road, and a line bomb under it to mix it with; no plain chip, so that nothing else is
  // destroyed once the mix is over. A mixed bomb goes back to the pool then, without the destroy event of a hit one.
  Start(BeeBoard({"PXC", ".H."}, R"({\"Positions\": [[0, 1], [1, 1], [2, 1]]})",
                 R"("X": [{"name": "RiddleBomb"}, {"name": "RoadTile", "type": "Modifier"}],
                    "H": [{"name": "HorizontalBomb", "parameters": [{"name": "color", "ItemColor": "Red"}]}])"));
  // This board has two rows and no shared part beside it, so the road lies at y = 1 and the line
  // bomb at y = 0, right under the colour bomb.
  Pet* bee = PetAt(0, 1);
  const Ref<AChip> colourBomb = At(1, 1).Chip();
  ASSERT_TRUE(colourBomb);
  // Swapping the line bomb upwards onto the colour bomb starts the mix. The bee is hit only once
  // the colour bomb is being destroyed, so that it has to wait for a bomb that no hit of its own
  // removes.
  Rule().SwapByPlayer(&At(1, 0), Side::Top);
  ASSERT_TRUE(WaitFor([&] { return colourBomb->IsDestroying(); }, 1)) << "the mix began";
  bee->Hit(HitReason::Explosion, false);
  // No frame has passed since the hit: a way already counts as moving while its bee is only
  // waiting.
  ASSERT_TRUE(Bees().Ways().front()->IsMoving()) << "the bee waits for the bomb's cell";

  EXPECT_TRUE(WaitFor([&] { return PetAt(1, 1) == bee && !Bees().Ways().front()->IsMoving(); }, 10))
      << "the bee stood still at " << bee->GetSlot()->X() << ", " << bee->GetSlot()->Y() << " with gravity "
      << (HoldsGravity() ? "held" : "free");
  // Standing in the right cell is not enough: the board must also come to rest, which it could not
  // do with a lock left on gravity.
  EXPECT_NO_THROW(Settle()) << "the board waits for a move again";
}

TEST_F(BeeWays, ABeeChangesPlacesWithAnIngredientInItsWay) {
  Start(BeeLevel({"Pi_C", "....", "...."}, R"({\"Positions\": [[0, 2], [1, 2], [2, 2], [3, 2]]})",
                 R"("i": [{"name": "IngredientChip"}, {"name": "RoadTile", "type": "Modifier"}])"));
  Pet* bee = PetAt(0, 2);
  // Kept only to compare addresses: the same chip, not a new one of its kind, has to turn up in
  // the cell the bee left.
  const AChip* ingredient = At(1, 2).Chip();
  ASSERT_TRUE(dynamic_cast<const IngredientChip*>(ingredient));
  HitAndWait(0, 2);
  EXPECT_EQ(PetAt(1, 2), bee);
  EXPECT_EQ(At(0, 2).Chip(), ingredient) << "the ingredient went back to the bee's old cell, and was not destroyed";
}

}  // namespace
}  // namespace ember
