#include "puzzle/features/mechanics/teleport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "puzzle/board/contents/chip.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/slots/board_changes.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

/// "k" is a chip of the level's choice, "t" the same over a teleport to `target`.
std::string Legend(Vec2i target) {
  constexpr const char* kChip = R"({"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]})";
  return fmt::format(
      R"("k": [{0}], "t": [{0}, {{"name": "Teleport", "type": "Modifier", "parameters": [{{"name": "target", "Coordinate": [{1}, {2}]}}]}}])",
      kChip, target.x, target.y);
}

/// On the left, apart, a column of three whose lowest cell sends chips to `target`; on the right, chips whose colours
/// make no line whatever the feed brings, with one move to keep the board from being shuffled.
std::string TwoColumns(Vec2i target, std::string extensions = {}) {
  return SmallBoardLevel({"k.RGBY", "k.bryg", "t.rgby"}, Legend(target), {.extensions = std::move(extensions)});
}

/// An entry of a gravity map that falls towards `side`.
std::string GravityCell(Vec2i cell, std::string_view side) {
  return fmt::format(R"({{"coord": [{}, {}], "parameters": [{{"name": "{}", "Float": 1}}]}})", cell.x, cell.y, side);
}

class Teleports : public SmallBoardScene {
 public:
  Teleport* Find() const { return RunTimeData::SharedInstance()->RuntimeContentManager->Find<Teleport>(); }
  AChip* ChipIn(int x, int y) const { return At(x, y).Chip(); }

  /// Lets gravity run as after a move, and counts the times that `chip` comes into the cell (x, y).
  int FallAndCountArrivals(const AChip& chip, Vec2i cell) {
    Rule().Mode = PlayingMode::Gravity;
    int arrivals = 0;
    bool wasThere = chip.GetSlot() == &At(cell.x, cell.y);
    const bool settled = WaitFor(
        [&] {
          const bool isThere = chip.GetSlot() == &At(cell.x, cell.y);
          if (isThere && !wasThere) ++arrivals;
          wasThere = isThere;
          return Rule().CurrentMode() != PlayingMode::Gravity && IsWaitingForMove();
        },
        120);
    EXPECT_TRUE(settled) << "gravity came to rest";
    return arrivals;
  }
  void Fall() {
    Rule().Mode = PlayingMode::Gravity;
    Tick();
    Settle();
  }
};

TEST_F(Teleports, AChipRestingOnTheEntryIsSentToTheExitAndFallsOnFromThere) {
  // The left column has no feed of its own but the teleport at its foot, which leads up to its top.
  Start(TwoColumns({0, 2}));
  Teleport* teleport = Find();
  ASSERT_NE(teleport, nullptr);
  EXPECT_TRUE(At(0, 0).IsPortalEntry());
  EXPECT_EQ(At(0, 0).GetTeleportTarget(), &At(0, 2));
  EXPECT_FALSE(At(0, 2).IsPortalEntry()) << "the exit knows the teleport, but is no entry";
  EXPECT_EQ(At(0, 2).GetTeleport(), teleport);

  // Only the top chip is left: it falls to the foot, is sent up, and goes round until the count stops it.
  ChipIn(0, 0)->Kill();
  ChipIn(0, 1)->Kill();
  AChip& chip = *ChipIn(0, 2);
  EXPECT_EQ(FallAndCountArrivals(chip, {0, 2}), Teleport::maxTeleportsDuringGravity);
  EXPECT_EQ(chip.GetSlot(), &At(0, 0)) << "the last transfer was refused, and the chip rests on the entry";

  // Gravity came to rest, and the count starts again.
  EXPECT_EQ(FallAndCountArrivals(chip, {0, 2}), Teleport::maxTeleportsDuringGravity);
}

TEST_F(Teleports, AFullExitKeepsTheChipOnTheEntryUntilItIsFreedAndThenNoOtherChipFallsIn) {
  // The teleport leads into the middle of the right part.
  Start(TwoColumns({2, 1}));
  AChip* traveller = ChipIn(0, 0);
  ChipIn(0, 1)->Kill();
  ChipIn(0, 2)->Kill();
  Fall();
  EXPECT_EQ(ChipIn(0, 0), traveller) << "the exit is full";

  AChip* above = ChipIn(2, 2);
  ChipIn(2, 1)->Kill();
  Fall();
  EXPECT_EQ(ChipIn(2, 1), traveller) << "the freed exit takes the entry's chip";
  EXPECT_EQ(ChipIn(2, 2), above) << "the chip above the exit waited while the transfer was under way";
  EXPECT_EQ(ChipIn(0, 0), nullptr);
}

/// "T" is the entry's chip under chains, which cannot fall; "x" a wooden box, which fills its cell alone. The exit is
/// the top of the left column.
struct BlockedTransfer {
  const char* top;
  const char* entry;
  const char* why;
};

class BlockedTeleports : public Teleports, public testing::WithParamInterface<BlockedTransfer> {};

TEST_P(BlockedTeleports, KeepTheChipOnTheEntry) {
  const std::string legend = Legend({0, 2}) + R"(,
      "T": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]},
            {"name": "Chains", "type": "Block", "parameters": [{"name": "layer", "Float": 1}]},
            {"name": "Teleport", "type": "Modifier", "parameters": [{"name": "target", "Coordinate": [0, 2]}]}],
      "x": [{"name": "WoodenBox", "type": "Block", "parameters": [{"name": "layer", "Float": 1}]}])";
  Start(SmallBoardLevel({std::string(GetParam().top) + ".RGBY", "k.bryg", std::string(GetParam().entry) + ".rgby"},
                        legend));
  ASSERT_NE(Find(), nullptr);
  AChip* traveller = ChipIn(0, 0);
  ChipIn(0, 1)->Kill();
  if (AChip* top = ChipIn(0, 2)) top->Kill();
  EXPECT_EQ(FallAndCountArrivals(*traveller, {0, 2}), 0);
  EXPECT_EQ(ChipIn(0, 0), traveller);
}

INSTANTIATE_TEST_SUITE_P(Teleports, BlockedTeleports,
                         testing::Values(BlockedTransfer{"k", "T", "ChainsHoldTheEntrysChip"},
                                         BlockedTransfer{"x", "t", "ABoxFillsTheExit"}),
                         [](const testing::TestParamInfo<BlockedTransfer>& info) { return info.param.why; });

TEST_F(Teleports, PortalsTurnToTheirCellsGravity) {
  // The exit falls upwards; every other cell down, with the map naming each cell in play.
  std::string cells;
  for (const Vec2i& cell : {Vec2i{0, 0}, Vec2i{0, 1}, Vec2i{0, 2}}) {
    cells += (cells.empty() ? "" : ", ") + GravityCell(cell, cell == Vec2i{0, 2} ? "Top" : "Bottom");
  }
  for (int x = 2; x < 6; ++x) {
    for (int y = 0; y < 3; ++y) cells += ", " + GravityCell({x, y}, "Bottom");
  }
  Start(TwoColumns(
      {0, 2}, fmt::format(R"([{{"prefab": "puzzle/features/mechanics/anti_gravitation", "cells": [{}]}}])", cells)));
  Teleport* teleport = Find();
  ASSERT_NE(teleport, nullptr);
  EXPECT_FLOAT_EQ(teleport->exit->LocalAngle(), 180);
  EXPECT_FLOAT_EQ(teleport->enter->LocalAngle(), 0) << "a cell that falls down leaves its portal as drawn";
  EXPECT_EQ(&teleport->exit->Parent()->Require<Slot>(), &At(0, 2));
}

TEST_F(Teleports, OneWithoutAnExitOnTheBoardTakesItselfAway) {
  Start(TwoColumns({1, 1}));
  EXPECT_EQ(Find(), nullptr) << "the exit is no cell in play";
  EXPECT_EQ(At(0, 0).GetTeleport(), nullptr);
}

// Gravity reads again only the cells named since its last look; a teleport that comes or goes must have it read them
// all, even for a cell that still holds it from before.
TEST_F(Teleports, GoingIntoThePoolAndComingOutOfItAgainAreChangesOfTheWholeBoard) {
  Start(TwoColumns({0, 2}));
  Teleport* teleport = Find();
  ASSERT_NE(teleport, nullptr);
  std::vector<const Slot*> cells;
  const auto lookNow = [&cells] {
    BoardChanges::TakeCellsNamedSince(BoardChanges::Count(), cells);
    return BoardChanges::Count();
  };

  std::uint64_t look = lookNow();
  teleport->Kill();
  EXPECT_FALSE(BoardChanges::TakeCellsNamedSince(look, cells)) << "into the pool";
  At(0, 0).AddTeleport(teleport);
  ASSERT_EQ(At(0, 0).GetTeleport(), nullptr) << "an idle teleport is no cell's";

  look = lookNow();
  ASSERT_EQ(Hub().Content->GetItem("Teleport"), &teleport->GetNode()) << "the pool hands the same one out";
  EXPECT_EQ(At(0, 0).GetTeleport(), teleport);
  EXPECT_FALSE(BoardChanges::TakeCellsNamedSince(look, cells)) << "out of the pool";
}

}  // namespace
}  // namespace ember
