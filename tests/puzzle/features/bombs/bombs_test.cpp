/*
 * Places chips and bombs on a bare grid, sets the bombs off, lets the clock run and checks which
 * slots were attacked, which chips are left, what holds gravity and how far the flashes reach. A
 * test makes the grid, fills it, swaps a chip for a bomb and then waits, as a blast spreads over
 * several ticks. The fixture prepares the item catalogue and listens for attacks, so each test can
 * read the last one raised.
 */
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../../board/board_fixture.h"
#include "engine/scene/game_time.h"
#include "puzzle/board/contents/stone_chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/project.h"
#include "puzzle/features/bombs/cross_bomb.h"
#include "puzzle/features/bombs/explosion.h"
#include "puzzle/features/bombs/simple_bomb.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/ui/effects/line_beam.h"

namespace ember {
namespace {

using testing::Pair;

class Bombs : public BoardTest {
 public:
  Bombs() {
    for (const char* name :
         {"simple_chip", "simple_bomb", "horizontal_bomb", "vertical_bomb", "cross_bomb", "effects/line_start",
          "effects/line_flash", "effects/line_rocket", "effects/explosion_rocket"}) {
      Catalogue().AllItems.push_back({TemplateRef<>(std::string("puzzle/features/bombs/") + name), ""});
    }
    // Comes after the loop, so that the templates added there are in the list when the catalogue
    // is set up.
    Catalogue().Initialize();
    Hub().FieldAssistant = &Node::Create("Field").Add<FieldAssistant>();
    // Each event replaces the list, so attacked holds the slots of the latest attack and not a
    // running total.
    Project::OnAttackedSlots->Add(&_listening, [this](const Project::Slots& slots) { attacked = slots; });
  }

  /// A plain chip in every cell in play.
  void Fill() {
    for (const auto& [position, slot] : Manager().AllActive) Place<TestChip>(position.x, position.y);
  }

  int ChipsLeft() const {
    return static_cast<int>(
        std::ranges::count_if(Manager().AllActive, [](const auto& entry) { return entry.second->Chip() != nullptr; }));
  }

  // The cell must already hold a chip, so Fill has to come first. That chip is killed to make room
  // for the bomb.
  template <class T>
  T& PlaceBomb(int x, int y) {
    At(x, y).Chip()->Kill();
    return Place<T>(x, y);
  }

  Project::Slots attacked;

 private:
  // Declared after attacked and so destroyed before it, since the listener registered under it
  // writes to that list.
  Lifetime _listening;
};

TEST_F(Bombs, AnAreaBombHitsTheSquareAroundItLessItsCornersAndThenItsOwnCell) {
  MakeGrid(9, 9);
  Fill();
  SimpleBomb& bomb = PlaceBomb<SimpleBomb>(4, 4);
  bomb.Explode();
  Wait(1);
  // The five by five square less its four corners is 25 - 4 = 21 cells, the bomb's own among them.
  ASSERT_EQ(attacked.size(), 21u);
  EXPECT_EQ(attacked.front()->Position, Vec2i(2, 3));
  EXPECT_EQ(attacked.back()->Position, Vec2i(4, 4));
  EXPECT_EQ(ChipsLeft(), 81 - 21);
  // Passes both for a bomb that is gone and for one that is merely inactive.
  EXPECT_FALSE(bomb.IsAlive() && bomb.GetNode().IsActive());
}

TEST_F(Bombs, AnAreaBombInACornerOrBesideHolesHitsOnlyCellsInPlay) {
  MakeGrid(9, 9, [](Vec2i cell) { return cell != Vec2i(1, 0); });
  Fill();
  PlaceBomb<SimpleBomb>(0, 0).Explode();
  Wait(1);
  EXPECT_EQ(attacked.size(), 7u);  // the 3×3 inside the board less the far corner and the hole, and its own cell
}

TEST_F(Bombs, ABombUnderABlockSetsOffOnlyTheBlock) {
  MakeGrid(3, 3);
  Fill();
  SimpleBomb& bomb = PlaceBomb<SimpleBomb>(1, 1);
  TestLock& lock = Place<TestLock>(1, 1);
  bomb.Explode();
  Wait(1);
  // The block takes the whole blast: no attack is raised, and the bomb is still in its cell
  // afterwards.
  EXPECT_TRUE(attacked.empty());
  EXPECT_EQ(At(1, 1).Block.Get(), nullptr);
  EXPECT_EQ(At(1, 1).Chip(), &bomb);
  static_cast<void>(lock);
}

TEST_F(Bombs, ContentBornInTheStepBeingResolvedIsPassedOver) {
  MakeGrid(1, 1);
  TestChip& chip = Place<TestChip>(0, 0);
  // A birth date equal to the step shields the chip: step 3 returns false and leaves the date
  // alone. Step 4 hits it and resets the date to -1.
  chip.BirthDate = 3;
  EXPECT_FALSE(ExplosionStep::HitCell(At(0, 0), 3));
  EXPECT_EQ(chip.BirthDate, 3);
  EXPECT_TRUE(ExplosionStep::HitCell(At(0, 0), 4));
  EXPECT_EQ(chip.BirthDate, -1);
  EXPECT_TRUE(chip.IsDestroying());
}

TEST_F(Bombs, ALineBombClearsItsRowAndHoldsGravityUntilItHasFinished) {
  MakeGrid(9, 3);
  Fill();
  HorizontalBomb& bomb = PlaceBomb<HorizontalBomb>(4, 1);
  bomb.Explode();
  // The ends of the row are four steps of 4 ticks away, and 0.1 s is only 6 ticks, so the line is
  // still running.
  Wait(0.1);
  EXPECT_FALSE(Registry().GravityLockers().empty());
  Wait(1);
  EXPECT_EQ(attacked.size(), 9u);
  EXPECT_EQ(ChipsLeft(), 27 - 9);
  for (int x = 0; x < 9; ++x) EXPECT_EQ(At(x, 1).Chip(), nullptr);
  EXPECT_TRUE(Registry().GravityLockers().empty());
}

TEST_F(Bombs, ALineBombReachesACellFurtherOutEverySixHundredthsOfASecondRoundedUpToTicks) {
  MakeGrid(9, 1);
  Fill();
  std::vector<AChip*> chips;
  // The chips are noted before the blast, because their slots let go of them. The pointer for x =
  // 4 is to the chip that the bomb replaces, so the loop below leaves it out.
  for (int x = 0; x < 9; ++x) chips.push_back(At(x, 0).Chip());
  PlaceBomb<HorizontalBomb>(4, 0).Explode();
  const std::int64_t start = GameTime::Frame();
  std::vector<std::int64_t> hitAt(9, -1);
  for (int tick = 0; tick < kTicksPerSecond; ++tick) {
    for (int x = 0; x < 9; ++x) {
      // The test for -1 keeps the first tick seen, and a chip is not looked at again once its hit
      // is noted.
      if (x != 4 && hitAt[x] < 0 && chips[x]->IsDestroying()) hitAt[x] = GameTime::Frame() - start;
    }
    Tick();
  }
  // 0.06 s is 3.6 ticks: each line reaches a cell further out four ticks after the one before. The line to the left
  // goes second, so its cells come a step after those at the same distance to the right.
  for (int distance = 2; distance <= 4; ++distance) {
    EXPECT_EQ(hitAt[4 + distance] - hitAt[4 + distance - 1], 4) << "right, " << distance;
    EXPECT_EQ(hitAt[4 - distance] - hitAt[4 - distance + 1], 4) << "left, " << distance;
  }
  // Both cells are one away from the bomb, (5, 0) on the right and (3, 0) on the left.
  EXPECT_EQ(hitAt[3] - hitAt[5], 4);
}

TEST_F(Bombs, ALineBombKilledHalfWayLetsGoOfItsCells) {
  MakeGrid(9, 1);
  Fill();
  HorizontalBomb& bomb = PlaceBomb<HorizontalBomb>(4, 0);
  bomb.Explode();
  Wait(0.15);  // some cells are hit and held, the line still runs
  ASSERT_FALSE(Registry().GravityLockers().empty());
  bomb.Kill();
  // Lockers that went with the bomb are cleared first; after that no slot may be left among those
  // holding gravity.
  Registry().CheckAndClearMissingGravityLocker();
  EXPECT_TRUE(std::ranges::none_of(Registry().GravityLockers(),
                                   [](const Ref<ALiveContent>& locker) { return locker.As<Slot>() != nullptr; }));
}

TEST_F(Bombs, ALineBombsFlashesEndWhereItsLinesLeaveTheBoard) {
  MakeGrid(7, 5, [](Vec2i cell) { return cell != Vec2i(1, 3); });
  Fill();
  PlaceBomb<CrossBomb>(2, 3).Explode();
  EXPECT_TRUE(WaitFor([] { return !Scenes().FindAll<LineBeam>().empty(); }, 1)) << "no line lit up";
  // Brings angles into 0 to 359, so that -90 and 270 compare equal, and rounds off small float
  // errors.
  const auto degrees = [](float angle) { return (static_cast<int>(std::lround(angle)) % 360 + 360) % 360; };
  std::vector<std::pair<int, float>> flashes;
  for (const LineBeam* flash : Scenes().FindAll<LineBeam>()) {
    // The stretch is the number of cells to the last one reached plus a half: from x = 2 to the
    // right edge at 6 it is 4.5.
    flashes.emplace_back(degrees(flash->GetNode().LocalAngle()), flash->Stretched.front()->LocalScale().x);
  }
  // Up to the top row, to the right edge, down to the bottom row and to the left edge over the hole at (1, 3).
  EXPECT_THAT(flashes, testing::UnorderedElementsAre(Pair(degrees(SideExtension::ToAngle(Side::Top)), 1.5f),
                                                     Pair(degrees(SideExtension::ToAngle(Side::Right)), 4.5f),
                                                     Pair(degrees(SideExtension::ToAngle(Side::Bottom)), 3.5f),
                                                     Pair(degrees(SideExtension::ToAngle(Side::Left)), 2.5f)));
}

TEST_F(Bombs, ALineEndsJustAfterAStoneInTheOpen) {
  MakeGrid(9, 1);
  Fill();
  At(7, 0).Chip()->Kill();
  Place<StoneChip>(7, 0);
  HorizontalBomb& bomb = PlaceBomb<HorizontalBomb>(4, 0);
  // Looks for the stones before the blast, while the bomb still stands and can be asked about each
  // side.
  bomb.CheckForStoppers();
  ASSERT_NE(bomb.StopperHitPosition(Side::Right), nullptr);
  EXPECT_EQ(bomb.StopperHitPosition(Side::Right)->cell, Vec2i(7, 0));
  EXPECT_EQ(bomb.StopperHitPosition(Side::Left), nullptr);
  bomb.Explode();
  Wait(1);
  EXPECT_NE(At(8, 0).Chip(), nullptr);
  // Cells 0 to 7 are hit, the stone's own included; (8, 0) behind it keeps its chip.
  EXPECT_EQ(attacked.size(), 8u);
}

}  // namespace
}  // namespace ember
