/*
 * Plays small boards with an animal that waits some turns, jumps to another cell and throws
 * rockets, each landing under a lock. PlayWith starts the level, and Turn then calls the extension
 * directly and waits, so most tests count turns without a swap that would change the board. The
 * checks read the slots, the content registry and the rule's list of activities that hold back the
 * next move. That list has to be empty after each turn, also when the animal is destroyed halfway
 * or its throw does not come.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/animation/clips/clip_player.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/features/blockers/blocking_animal_block.h"
#include "puzzle/features/blockers/blocking_animal_extension.h"
#include "puzzle/features/blockers/chains.h"
#include "puzzle/features/blockers/lock_block.h"
#include "puzzle/features/bombs/cross_bomb.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/rules/random/m3_random.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

/// An animal in the middle of a five by five board; the swap of (2, 0) to the right makes a row of three reds in the
/// bottom row, far from it.
class AnimalScene : public SmallBoardScene {
 public:
  void PlayWith(int activationStep,
                const std::vector<std::string>& board = {"gbrgb", "byrby", "ygAyg", "ybgyb", "rrgrb"}) {
    // Braces that belong to the JSON are doubled for fmt, and the single `{}` takes the step. Two
    // rockets a throw against three locks in all means that the limit cuts a second throw to one.
    Start(
        SmallBoardLevel(board,
                        R"("A": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Blue"}]},
                 {"name": "BlockingAnimalBlock", "type": "Block"}],
           "o": [{"name": "BlockingAnimalBlock", "type": "Block"}],
           "L": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Green"}]},
                 {"name": "LockBlock", "type": "Block", "parameters": [{"name": "layer", "Float": 1}]}])",
                        {.goals = R"([{"prefab": "puzzle/features/goals/color_collection_goal",
             "parameters": [{"name": "count", "Float": 2}, {"name": "count_1", "Float": 99}]}])",
                         .extensions = fmt::format(R"([{{"prefab": "puzzle/features/blockers/blocking_animal_extension",
                         "parameters": [{{"name": "ActivationStep", "Float": {}}}, {{"name": "RocketsAmount", "Float": 2}},
                                        {{"name": "MaxLocksOnLevel", "Float": 3}}]}}])",
                                                   activationStep)}));
  }

  BlockingAnimalExtension& Extension() const { return *Registry().Find<BlockingAnimalExtension>(); }
  BlockingAnimalBlock& Animal(std::size_t index = 0) const { return *Extension().Animals().at(index); }
  int Rockets() const { return Registry().Count<HorizontalBomb>(); }
  /// Locked rockets on the board, each with its lock's layers.
  std::vector<int> LockedRockets() const {
    // Both the lock and the rocket must sit in the same slot. Locks that the level lays over plain
    // chips are therefore left out, and the sizes the tests compare are of thrown rockets alone.
    std::vector<int> layers;
    for (const auto& [position, slot] : Manager().AllActive) {
      const auto* lock = dynamic_cast<const LockBlock*>(slot->Block.Get());
      if (lock && dynamic_cast<const HorizontalBomb*>(slot->Chip())) layers.push_back(lock->Layer());
    }
    return layers;
  }
  SlotManager& Manager() const { return *RunTimeData::SharedInstance()->SlotManager; }
  // An entry left behind in this list would keep the player from moving, which is why the tests
  // look at it after a turn.
  bool IsBusy() const { return !Rule().BeforePlayerMoveContentActivity.empty(); }

  /// The rule's own pass before the next move, and its end.
  void Turn() {
    Extension().OnNewMove();
    Settle();
  }
};

TEST_F(AnimalScene, WithAStepOfOneItSitsOutTheFirstWaitAndThenActsBeforeEveryMove) {
  PlayWith(1);
  BlockingAnimalBlock& animal = Animal();
  SwapAndSettle({2, 0}, Side::Right);
  EXPECT_EQ(Rockets(), 0) << "the wait after the first move is its to sit out";
  EXPECT_EQ(animal.GetSlot()->Position, Vec2i(2, 2));

  Turn();
  EXPECT_NE(animal.GetSlot()->Position, Vec2i(2, 2)) << "it jumps";
  EXPECT_TRUE(SideExtension::IsStraight(animal.LastMoveSide()));
  // The same object moves from slot to slot, so the reference taken before the jump stays good for
  // the rest of the test.
  EXPECT_EQ(animal.GetSlot()->Block.Get(), &animal);
  EXPECT_EQ(At(2, 2).Block.Get(), nullptr) << "and leaves its old cell free";
  EXPECT_EQ(LockedRockets(), (std::vector<int>{1, 1})) << "then throws its two shards, each a rocket under a lock";
  EXPECT_EQ(animal.turnsInIdleState, 0);
  EXPECT_FALSE(IsBusy());

  Turn();
  // Two locks are out and three are allowed, so of the two rockets due just one is thrown: 2 + 1 =
  // 3.
  EXPECT_EQ(LockedRockets().size(), 3u) << "the third lock is the last the level allows";
  const Vec2i before = animal.GetSlot()->Position;
  Turn();
  EXPECT_NE(animal.GetSlot()->Position, before) << "with the locks all out it still jumps";
  EXPECT_EQ(LockedRockets().size(), 3u) << "and throws nothing";
  EXPECT_FALSE(IsBusy());
}

TEST_F(AnimalScene, WithAStepOfThreeItActsBeforeEveryThirdMove) {
  PlayWith(3);
  Turn();
  Turn();
  EXPECT_EQ(Rockets(), 0);
  EXPECT_EQ(Animal().turnsInIdleState, 2);
  Turn();
  EXPECT_EQ(Rockets(), 2);
  EXPECT_EQ(Animal().turnsInIdleState, 0);
}

TEST_F(AnimalScene, TwoAnimalsShareTheLocksThatTheLevelAllows) {
  PlayWith(3, {"gbrgb", "bArAy", "ygbyg", "ybgyb", "rrgrb"});
  for (int turn = 0; turn < 3; ++turn) Turn();
  // Both animals act in the same turn. The first plans two locks, and the second has to count
  // those as taken and plans 3 - 2 = 1 more. If each looked at the limit alone, four would be
  // thrown.
  EXPECT_EQ(Animal(0).GetPossibleAmountOfLocksAfterRockets(), 2);
  EXPECT_EQ(Animal(1).GetPossibleAmountOfLocksAfterRockets(), 3) << "the second sees the first one's two";
  EXPECT_EQ(LockedRockets().size(), 3u) << "two and one";
}

TEST_F(AnimalScene, LocksThatTheLevelLaidCountTowardsItsLimit) {
  PlayWith(3, {"gbrgb", "byLby", "ygAyg", "yLgyb", "rrgrb"});
  for (int turn = 0; turn < 3; ++turn) Turn();
  EXPECT_EQ(LockedRockets().size(), 1u) << "two laid and one thrown make the three that the level allows";
}

TEST_F(AnimalScene, TwoShardsThatMeetInOneCellLockItOnce) {
  // Both animals sit walled in by holes and throw at once; the board is chained but for one cell, so all their
  // shards fly there.
  PlayWith(3, {"gbrgb", "byrby", "ygbrg", ".ygb.", "A.g.A"});
  ember::FieldAssistant& field = *RunTimeData::SharedInstance()->FieldAssistant;
  for (const auto& [position, slot] : Manager().AllActive) {
    // The cell (2, 0) stays open as the one target. Slots that are blocked already hold the
    // animals, which must stay unchained to act.
    if (position == Vec2i(2, 0) || slot->IsBlockedByContent()) continue;
    ASSERT_NE(field.Add<Chains>(slot.Get(), ItemColor::Unknown), nullptr);
  }
  for (int turn = 0; turn < 3; ++turn) Turn();
  EXPECT_EQ(LockedRockets(), std::vector<int>{1});
  // A slot shows a single block, so a second lock put over the first would go unseen there; the
  // registry counts it too.
  EXPECT_EQ(Registry().Count<LockBlock>(), 1) << "no lock is left buried under another";
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(Animal(i).GetSlot()->Block.Get(), &Animal(i));
  EXPECT_FALSE(IsBusy());
}

TEST_F(AnimalScene, EachLifeStartsFromTheIdleCountOfItsTemplate) {
  PlayWith(3);
  Content& catalogue = *RunTimeData::SharedInstance()->Content;
  auto& authored = const_cast<Node*>(catalogue.GetPrefab("BlockingAnimalBlock"))->Require<BlockingAnimalBlock>();
  // The template is set to 2 after the level's animal was made. That animal goes from 0 to 1 in
  // the next turn, so a reused object that kept its old count would show 1 and not 2.
  authored.turnsInIdleState = 2;
  Turn();
  BlockingAnimalBlock& animal = Animal();
  animal.GetSlot()->HitAndScore(HitReason::Explosion, false);
  ASSERT_TRUE(WaitFor([&animal] { return animal.FreeInPool; }, 5));
  auto* again = catalogue.Emit<BlockingAnimalBlock>("BlockingAnimalBlock");
  // Put back before the assertions, since a failing ASSERT leaves the test at once and would leave
  // the template changed.
  authored.turnsInIdleState = 0;
  ASSERT_EQ(again, &animal);
  EXPECT_EQ(again->turnsInIdleState, 2);
}

TEST_F(AnimalScene, WalledInByHolesItThrowsFromWhereItStands) {
  PlayWith(3, {"gbrgb", "by.by", "..A..", "yb.yb", "rrgrb"});
  for (int turn = 0; turn < 3; ++turn) Turn();
  // The cells (2, 4) and (2, 0) are in play two steps away, but the holes next to the animal keep
  // it from jumping over to them.
  EXPECT_EQ(Animal().GetSlot()->Position, Vec2i(2, 2));
  EXPECT_EQ(Animal().LastMoveSide(), Side::Null);
  EXPECT_GE(Rockets(), 1);
}

TEST_F(AnimalScene, AShortJumpIsTakenWhenTheLongOneHasNowhereToLand) {
  // In the middle of five by five, two cells to each side: a drawn three becomes a two.
  PlayWith(3);
  int seed = 0;
  while (true) {
    M3Random::Init(seed);
    if (M3Random::Range(1, 4) == 3) break;
    ++seed;
  }
  // The search used up the three it found, so the same seed is set again to make it the next draw.
  // This holds as long as the jump's length is the first number that FindProperSlotToMoveInto
  // draws.
  M3Random::Init(seed);
  Animal().FindProperSlotToMoveInto();
  const Vec2i at = Animal().GetSlot()->Position;
  EXPECT_EQ(std::abs(at.x - 2) + std::abs(at.y - 2), 2);
}

TEST_F(AnimalScene, CaughtInTheMiddleOfItsTurnItLetsThePlayerMoveAgain) {
  PlayWith(3);
  for (int turn = 0; turn < 2; ++turn) Turn();
  // The third turn is started without Settle, unlike in Turn, so that the hit below lands while
  // the animal is still acting.
  Extension().OnNewMove();
  ASSERT_TRUE(IsBusy());
  ASSERT_TRUE(Animal().IsActing());
  Animal().GetSlot()->HitAndScore(HitReason::Explosion, false);
  ASSERT_TRUE(WaitFor([] { return IsWaitingForMove(); }, 30)) << "the board takes a move again";
  EXPECT_FALSE(IsBusy());
}

TEST_F(AnimalScene, AThrowWithoutItsEventStillEndsTheTurn) {
  PlayWith(3);
  // No event of this name comes, so the rockets are not thrown; the turn has to end by another way
  // than the throw.
  Animal().throwEventName = "never";
  for (int turn = 0; turn < 2; ++turn) Turn();
  Turn();
  EXPECT_EQ(Rockets(), 0);
  EXPECT_FALSE(IsBusy());
  TakeErrors();
}

TEST_F(AnimalScene, SettingsOutOfRangeAreTakenAsTheNearestThatWork) {
  Start(SmallBoardLevel({"gbrgb", "byrby", "ygAyg", "ybgyb", "rrgrb"},
                        R"("A": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Blue"}]},
               {"name": "BlockingAnimalBlock", "type": "Block"}])",
                        {.goals = R"([{"prefab": "puzzle/features/goals/color_collection_goal",
           "parameters": [{"name": "count", "Float": 2}, {"name": "count_1", "Float": 99}]}])",
                         .extensions = R"([{"prefab": "puzzle/features/blockers/blocking_animal_extension",
           "parameters": [{"name": "ActivationStep", "Float": 0}, {"name": "RocketsAmount", "Float": -2},
                          {"name": "LocksLevel", "Float": 7}, {"name": "MaxLocksOnLevel", "Float": -1}]}])"}));
  // Each value goes to the nearer end of its range: 0 becomes 1, -2 becomes 0, 7 becomes 3 and -1
  // becomes 0.
  EXPECT_EQ(Extension().ActivationStep, 1);
  EXPECT_EQ(Extension().RocketsAmount, 0);
  EXPECT_EQ(Extension().LocksLevel, 3);
  EXPECT_EQ(Extension().MaxLocksOnLevel, 0);
  for (int turn = 0; turn < 3; ++turn) Turn();
  EXPECT_TRUE(LockedRockets().empty());
}

}  // namespace
}  // namespace ember
