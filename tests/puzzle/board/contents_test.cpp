/*
 * Follows single contents through hits, destruction, repainting and falling on a small board.
 * Tests place a chip, act on it, and let ticks or seconds pass, because breaking and sliding go on
 * over several frames. Results are read from the chip, its cell, the registry's lists and the
 * events of Project.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "puzzle/board/project.h"

namespace ember {
namespace {

class Contents : public BoardTest {
 public:
  // Three by three cells, all in play, as no predicate is given.
  Contents() { MakeGrid(3, 3); }

  // Ties the listeners on Project's events to the fixture. It ends before the base fixture is
  // taken down.
  Lifetime _listening;
};

TEST_F(Contents, ALayeredChipShowsItsLayersAndBreaksOnTheLast) {
  TestChip& chip = Place<TestChip>(1, 1);
  // Three layers take three hits: the first two show layers 2 and 1, and the third starts the
  // breaking.
  chip.layer = 3;
  chip.Hit(HitReason::Matching, false);
  chip.Hit(HitReason::Matching, false);
  EXPECT_EQ(chip.shownLayers, (std::vector<int>{2, 1}));
  EXPECT_FALSE(chip.IsDestroying());
  chip.Hit(HitReason::Matching, false);
  Tick();
  EXPECT_TRUE(chip.IsDestroying());
  EXPECT_EQ(chip.Hit(HitReason::Explosion, false), 0);
  EXPECT_EQ(chip.GetHitReason(), HitReason::Matching) << "a hit while breaking is not taken";

  TestChip& other = Place<TestChip>(0, 0);
  other.layer = 3;
  other.Hit(HitReason::Riddle, true);
  Tick();
  EXPECT_TRUE(other.IsDestroying()) << "ignoring layers breaks it at once";
}

TEST_F(Contents, OutsideThePlayOnlyReactionsReach) {
  TestChip& chip = Place<TestChip>(2, 2);
  At(2, 2).ChangeActive(false, false);
  // With the node active, the cell being out of play is what turns the matching hit away.
  chip.GetNode().SetActive(true);
  chip.Hit(HitReason::Matching, false);
  EXPECT_EQ(chip.GetHitReason(), HitReason::Unknown);
  chip.Hit(HitReason::Reaction, false);
  EXPECT_EQ(chip.GetHitReason(), HitReason::Reaction);
}

TEST_F(Contents, DestructionAnnouncesItselfLeavesItsCellAndReturnsToThePool) {
  std::vector<std::string> heard;
  Project::OnSlotContentPrepareToDestroy->Add(&_listening, [&](ASlotContent&) { heard.emplace_back("prepare"); });
  Project::OnSlotContentDestroyed->Add(&_listening, [&](ASlotContent&) { heard.emplace_back("destroyed"); });
  TestChip& chip = Place<TestChip>(1, 1);
  chip.destroySeconds = 0.5f;
  chip.Destroy();
  // Two ticks fall well inside the 0.5 s of breaking, so only the first event has been heard. The
  // wait of 0.6 s below then outlasts it.
  Tick(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"prepare"}));
  EXPECT_EQ(Registry().GravityLockers().size(), 1U) << "gravity waits while it breaks";
  Wait(0.6);
  EXPECT_EQ(heard, (std::vector<std::string>{"prepare", "destroyed"}));
  EXPECT_EQ(At(1, 1).Chip(), nullptr);
  EXPECT_TRUE(chip.FreeInPool);
  EXPECT_TRUE(Registry().GravityLockers().empty());
  EXPECT_TRUE(Registry().DestroyingsList().empty());
  // The pool hands out the very object just returned; the scene's initial pool holds modifiers
  // only, so no other chip competes.
  EXPECT_EQ(&Emit<TestChip>(), &chip);
}

TEST_F(Contents, AnInstantKillIsNotAnnounced) {
  TestChip& chip = Place<TestChip>(1, 1);
  int prepared = 0;
  Project::OnSlotContentPrepareToDestroy->Add(&_listening, [&](ASlotContent&) { ++prepared; });
  chip.SetInstantKill();
  chip.Destroy();
  Wait(0.2);
  EXPECT_EQ(prepared, 0);
  EXPECT_FALSE(chip.InstantKill) << "the kill clears it";
}

TEST_F(Contents, RepaintingTellsWhetherItHadBeenPaintedBefore) {
  TestChip& chip = Place<TestChip>(0, 0);
  std::vector<bool> wasPainted;
  Project::Repainted->Add(&_listening, [&](ASlotContent&, ItemColor, bool painted) { wasPainted.push_back(painted); });
  // The listener gets the painted flag as it stood before the call, hence false and then true.
  ASlotContent::Repaint(chip, ItemColor::Green);
  ASlotContent::Repaint(chip, ItemColor::Blue);
  EXPECT_EQ(wasPainted, (std::vector<bool>{false, true}));
  EXPECT_EQ(chip.color, ItemColor::Blue);
}

TEST_F(Contents, ColourRules) {
  using U = ItemColorUtils;
  EXPECT_TRUE(U::IsMatchWith(ItemColor::Universal, ItemColor::Universal));
  EXPECT_TRUE(U::IsMatchWith(ItemColor::Red, ItemColor::Universal));
  EXPECT_FALSE(U::IsMatchWith(ItemColor::Red, ItemColor::Unknown));
  EXPECT_FALSE(U::IsMatchWith(ItemColor::Uncolored, ItemColor::Uncolored));
  EXPECT_FALSE(U::IsMatchWith(ItemColor::Red, ItemColor::Blue));
  // Being coloured and matching are separate questions: Unknown counts as coloured yet does not
  // match Red, while Universal matches Red yet does not count as coloured.
  EXPECT_TRUE(U::IsColored(ItemColor::Unknown));
  EXPECT_FALSE(U::IsColored(ItemColor::Universal));
  EXPECT_EQ(U::PhysicalColors().size(), 7U);
}

TEST_F(Contents, AChipFallsASlowStepAndThenQuickOnes) {
  TestChip& chip = Place<TestChip>(1, 2);
  std::vector<std::int64_t> landings;
  // Moves the chip into the cell below, starts the slide and counts the frames until it lands.
  // Both falls use the same chip, so the second one starts with its first move already spent.
  const auto fallTo = [&](int y) {
    At(1, y).SetChip(&chip);
    chip.SetFalling(true);
    const std::int64_t start = GameTime::Frame();
    EXPECT_TRUE(WaitFor([&] { return !chip.Falling(); }));
    landings.push_back(GameTime::Frame() - start);
  };
  fallTo(1);
  fallTo(0);
  // With ticks of 1/60 s, 0.16 s is 9.6 ticks and 0.08 s is 4.8, which round up to 10 and 5.
  EXPECT_EQ(landings, (std::vector<std::int64_t>{10, 5})) << "0.16 s and 0.08 s, rounded up to ticks";
  // The position is relative to the cell, so zero means that the chip has come to rest in it.
  EXPECT_EQ(chip.LocalPosition(), Vec3(0, 0, 0));
  EXPECT_FALSE(chip.FirstMove);
  EXPECT_TRUE(Registry().FallingList().empty());
}

TEST_F(Contents, AKilledChipStopsFalling) {
  TestChip& chip = Place<TestChip>(1, 2);
  At(1, 1).SetChip(&chip);
  chip.SetFalling(true);
  // Three ticks of the ten that a first step takes leave the chip in mid-slide.
  Tick(3);
  chip.Kill();
  const Vec3 left = chip.LocalPosition();
  // Longer than a whole first step of 0.16 s, so a slide still running would have moved the chip
  // by now.
  Wait(0.3);
  EXPECT_EQ(chip.LocalPosition(), left) << "the slide does not go on in the pool";
  EXPECT_FALSE(chip.Falling());
  EXPECT_TRUE(Registry().FallingList().empty());
}

TEST_F(Contents, ABornLaterContentIgnoresHitsOnlyWhileALevelRuns) {
  TestChip& chip = Place<TestChip>(0, 0);
  // No level is started here, so the late birth date does not keep the hit from being taken.
  chip.BirthDate = 7;
  chip.Hit(HitReason::Matching, false);
  EXPECT_EQ(chip.GetHitReason(), HitReason::Matching) << "without a session nothing is newer than the match";
}

}  // namespace
}  // namespace ember
