// Every bomb, mix and booster of the game goes off among walls, chains, locks, crates and wooden boxes on one small
// board: the board settles each time, no goal counts a piece twice, and each wall refuses swaps exactly while it
// stands.
#include <algorithm>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "puzzle/board/contents/wall_view.h"
#include "puzzle/features/blockers/wall.h"
#include "puzzle/features/goals/collection_goal.h"
#include "support/game/board_under_fire.h"

namespace ember {
namespace {

/// Chains (X of two layers, x of one), locks (L of three, l of one), crates (C of three, c of one, in the colour the
/// board gives them) and wooden boxes (W of three, w of one) around the cell (3, 2), where each weapon is set off by
/// a swap with the cell below it, and walls of one to three layers on the edges round it.
std::string BoardOfWallsAndBlocks() {
  constexpr std::string_view kPlain =
      R"({"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]})";
  const auto block = [](std::string_view name, int layers) {
    return fmt::format(R"({{"name": "{}", "type": "Block", "parameters": [{{"name": "layer", "Float": {}}},
                          {{"name": "color", "ItemColor": "Unknown"}}]}})",
                       name, layers);
  };
  const std::string legend = fmt::format(
      R"("X": [{0}, {1}], "x": [{0}, {2}], "L": [{0}, {3}], "l": [{0}, {4}], "C": [{5}], "c": [{6}], "W": [{7}],
         "w": [{8}], "o": [{0}], "f": [{0}, {{"name": "SlotGenerator", "type": "Modifier"}}])",
      kPlain, block("Chains", 2), block("Chains", 1), block("LockBlock", 3), block("LockBlock", 1),
      block("CrateBlock", 3), block("CrateBlock", 1), block("WoodenBox", 3), block("WoodenBox", 1));
  return SmallBoardLevel(
      {"fffffff", "oXoLocW", "oxCoWxo", "olXoLoo", "oWooocx", "oocowXo", "oLoxooC"}, legend,
      {.goals = R"([{"prefab": "puzzle/features/goals/chains_goal"}, {"prefab": "puzzle/features/goals/lock_goal"},
                          {"prefab": "puzzle/features/goals/crate_goal"},
                          {"prefab": "puzzle/features/goals/wooden_box_goal"}])",
       .extensions = R"([{"prefab": "puzzle/features/blockers/wall", "cells": [
                            {"coord": [3, 2], "parameters": [{"name": "v", "Float": 2}]},
                            {"coord": [4, 2], "parameters": [{"name": "v", "Float": 1}, {"name": "h", "Float": 3}]},
                            {"coord": [3, 3], "parameters": [{"name": "h", "Float": 1}]},
                            {"coord": [2, 1], "parameters": [{"name": "h", "Float": 2}]}]}])",
       .moves = 50});
}

class WallsAndBlocksUnderFire : public BoardUnderFire {
 public:
  WallsAndBlocksUnderFire() : BoardUnderFire(BoardOfWallsAndBlocks(), {3, 2}) {}

  void ExpectEachPieceCountedOnceAndEachWallLockedWhileItStands() {
    if (!IsGoingOn()) return;
    for (const Ref<ALevelGoal>& goal : Session().Goals()) {
      const auto* contents = goal.As<CollectionGoal>();
      ASSERT_TRUE(contents);
      const int live = Registry().Count<ASlotContent>(
          [](const ASlotContent& content) { return !content.IsDestroying() && !content.FreeInPool; },
          &contents->target.Root());
      EXPECT_EQ(contents->Count(), live) << contents->GetNode().name;
    }
    for (const WallView* view : Wall::Views()) {
      const Slot* slot = view->Slot.Get();
      ASSERT_TRUE(slot);
      const auto refuses = [](const Slot* cell, Side side) {
        return cell && std::ranges::find(cell->BlockedForSwapSides, side) != cell->BlockedForSwapSides.end();
      };
      EXPECT_EQ(refuses(slot, Side::Left), view->HasVertical()) << slot->X() << ", " << slot->Y();
      EXPECT_EQ(refuses((*slot)[Side::Left], Side::Right), view->HasVertical()) << slot->X() << ", " << slot->Y();
      EXPECT_EQ(refuses(slot, Side::Bottom), view->HasHorizontal()) << slot->X() << ", " << slot->Y();
      EXPECT_EQ(refuses((*slot)[Side::Bottom], Side::Top), view->HasHorizontal()) << slot->X() << ", " << slot->Y();
    }
  }
};

TEST_F(WallsAndBlocksUnderFire, EachSpecialChipSwappedAwayAmongThem) {
  EachSpecialChip([this] { ExpectEachPieceCountedOnceAndEachWallLockedWhileItStands(); });
}

TEST_F(WallsAndBlocksUnderFire, EachMixOfTwoSpecialChipsAmongThem) {
  EachMixOfTwo([this] { ExpectEachPieceCountedOnceAndEachWallLockedWhileItStands(); });
}

TEST_F(WallsAndBlocksUnderFire, EachBoosterAmongThem) {
  EachBooster([this] { ExpectEachPieceCountedOnceAndEachWallLockedWhileItStands(); });
}

TEST_F(WallsAndBlocksUnderFire, EachCharactersChargeAmongThem) {
  EachCharacterBooster([this] { ExpectEachPieceCountedOnceAndEachWallLockedWhileItStands(); });
}

}  // namespace
}  // namespace ember
