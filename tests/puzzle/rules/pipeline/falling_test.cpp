#include "puzzle/rules/pipeline/falling.h"

#include <functional>
#include <vector>

#include "../../board/board_fixture.h"
#include "engine/scene/game_time.h"
#include "puzzle/board/slots/board_changes.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

/// A rule that only owns the gravity under test.
class StillRule final : public LevelRule {
 public:
  void Control(bool, bool, bool, Vec2, bool) override {}
  bool IsThereAnyMoves() override { return true; }
};

class Gravity : public BoardTest {
 public:
  Gravity() : _rule(&Node::Create("Rule").Add<StillRule>()), falling(*_rule) { falling.SetGravityMap(nullptr); }

  TestChip& ChipAt(int x, int y) { return Place<TestChip>(x, y); }
  AChip* ChipIn(int x, int y) const { return At(x, y).Chip(); }

 private:
  Ref<StillRule> _rule;

 public:
  Falling falling;
};

TEST_F(Gravity, AChipSlidesOnlyWhereNoStraightFallWillFillTheCell) {
  // Column 0 is empty at the bottom; the chip at (1, 1) could slide down into it.
  MakeGrid(2, 2);
  TestChip& slider = ChipAt(1, 1);
  ChipAt(1, 0);
  EXPECT_FALSE(falling.CanBeOccupiedByStrightMove(&At(0, 0)));

  TestChip& above = ChipAt(0, 1);
  EXPECT_TRUE(falling.CanBeOccupiedByStrightMove(&At(0, 0)));
  EXPECT_FALSE(falling.TryMove(At(1, 1), Side::BottomLeft, true));
  EXPECT_EQ(ChipIn(1, 1), &slider);

  // The chip above takes the straight way, even when it is asked for a diagonal one.
  EXPECT_TRUE(falling.TryMove(At(0, 1), Side::BottomRight, true));
  EXPECT_EQ(ChipIn(0, 0), &above);
}

TEST_F(Gravity, TheQuestionOfAStraightFallClimbsTheColumn) {
  MakeGrid(1, 4);
  ChipAt(0, 3);
  // Two empty cells between: the chip at the top will get there.
  EXPECT_TRUE(falling.CanBeOccupiedByStrightMove(&At(0, 0)));
  At(0, 3).Chip()->Kill();
  EXPECT_FALSE(falling.CanBeOccupiedByStrightMove(&At(0, 0)));
}

TEST_F(Gravity, ChipsLeavingOneCellDiagonallyTakeTurnsLeftAndRight) {
  // The middle of the top row feeds both lower corners, and the cell below it is in play but blocked by a chip.
  MakeGrid(3, 2);
  ChipAt(1, 0);
  TestChip& first = ChipAt(1, 1);
  EXPECT_TRUE(falling.TryMove(At(1, 1), Side::BottomLeft, false));
  EXPECT_EQ(ChipIn(0, 0), &first);
  EXPECT_EQ(At(1, 1).LastFallingSide, Side::BottomLeft);

  first.Kill();
  TestChip& second = ChipAt(1, 1);
  EXPECT_TRUE(falling.TryMove(At(1, 1), Side::BottomLeft, false));
  EXPECT_EQ(ChipIn(2, 0), &second) << "the same side twice turns to its mirror";
  EXPECT_EQ(ChipIn(0, 0), nullptr);
}

TEST_F(Gravity, AMovingChipReservesTheCellsBelowIt) {
  MakeGrid(1, 3);
  TestChip& chip = ChipAt(0, 2);
  EXPECT_TRUE(falling.TryMove(At(0, 2), Side::Bottom, false));
  EXPECT_EQ(ChipIn(0, 1), &chip);
  EXPECT_TRUE(chip.Falling());
  EXPECT_EQ(At(0, 0).ExpectedChip.Get(), &chip);
  // Still on its way: it does not move on until it has arrived.
  EXPECT_FALSE(falling.CanMove(&At(0, 1), Side::Bottom));
}

TEST_F(Gravity, AFallingBlockTakesItsChipAlong) {
  MakeGrid(1, 2);
  TestChip& chip = ChipAt(0, 1);
  TestBlock& block = Place<TestBlock>(0, 1);
  EXPECT_TRUE(falling.TryMove(At(0, 1), Side::Bottom, false));
  EXPECT_EQ(ChipIn(0, 0), &chip);
  EXPECT_EQ(At(0, 0).Block.Get(), &block);
  EXPECT_FALSE(At(0, 1).Block);
}

/// A whole board, for the pass that looks at it before trying each cell, and looks again only once it has changed.
class GravityPass : public SmallBoardScene {};

TEST_F(GravityPass, EachChangeToAStillBoardIsSeenByThePassAfterIt) {
  Start(SmallBoardLevel({"rgby", "gbyr", "bgry"}));
  Falling& falling = Rule().Falling();
  AChip* corner = At(0, 0).Chip();
  AChip* middle = At(3, 1).Chip();
  AChip* top = At(3, 2).Chip();
  ASSERT_TRUE(corner && middle && top);
  EXPECT_FALSE(falling.ProcessStraightMoves());
  EXPECT_FALSE(falling.ProcessDiagonalMoves());
  corner->SetFalling(true);
  // Nothing else can move: the pass finds the falling chip and changes nothing.
  EXPECT_TRUE(falling.ProcessStraightMoves());
  EXPECT_EQ(At(0, 0).Chip(), corner);
  EXPECT_EQ(At(3, 1).Chip(), middle);

  // A cell emptied later in the pass's order than the falling chip is still filled from above.
  At(3, 0).SetChip(nullptr);
  EXPECT_TRUE(falling.ProcessStraightMoves());
  EXPECT_EQ(At(3, 0).Chip(), middle);
  EXPECT_EQ(At(3, 1).Chip(), top);
  EXPECT_EQ(At(3, 2).Chip(), nullptr);

  // Once they have landed the board is still again, until a chip dies.
  for (AChip* chip : {corner, middle, top}) chip->SetFalling(false);
  EXPECT_FALSE(falling.ProcessStraightMoves());
  AChip* above = At(1, 1).Chip();
  At(1, 0).Chip()->Kill();
  EXPECT_TRUE(falling.ProcessStraightMoves());
  EXPECT_EQ(At(1, 0).Chip(), above);
}

TEST_F(GravityPass, ACellThatComesIntoPlayIsFilledByThePassAfterIt) {
  Start(SmallBoardLevel({"rgby", "gbyr", "bgry"}));
  Falling& falling = Rule().Falling();
  At(3, 0).SetChip(nullptr);
  At(3, 0).ChangeActive(false, false);
  AChip* above = At(3, 1).Chip();
  ASSERT_TRUE(above);
  // A pass that moves chips elsewhere, while the cell is out of play.
  At(0, 0).SetChip(nullptr);
  EXPECT_TRUE(falling.ProcessStraightMoves());
  EXPECT_EQ(At(3, 1).Chip(), above);
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 3; ++y) {
      if (AChip* chip = At(x, y).Chip(); chip && chip->Falling()) chip->SetFalling(false);
    }
  }
  EXPECT_FALSE(falling.ProcessStraightMoves());

  At(3, 0).ChangeActive(true, false);
  EXPECT_TRUE(falling.ProcessStraightMoves());
  EXPECT_EQ(At(3, 0).Chip(), above);
}

TEST_F(GravityPass, AChangeNamedAfterTheListOfChangedCellsIsFullIsStillSeen) {
  Start(SmallBoardLevel({"rgby", "gbyr", "bgry"}));
  Falling& falling = Rule().Falling();
  EXPECT_FALSE(falling.ProcessStraightMoves());
  // Many changes to one cell, more than the list of changed cells holds, that end where they began.
  AChip* corner = At(0, 0).Chip();
  for (int turn = 0; turn < 100; ++turn) {
    corner->SetFalling(true);
    corner->SetFalling(false);
  }
  AChip* above = At(2, 1).Chip();
  At(2, 0).SetChip(nullptr);
  EXPECT_TRUE(falling.ProcessStraightMoves());
  EXPECT_EQ(At(2, 0).Chip(), above);
}

TEST_F(GravityPass, AChipAtRestFallsThreeCellsFirstSlowlyAndThenQuicklyInWholeTicks) {
  // Swapping the red of the second row into the first column lines up three reds under the blue at the top.
  Start(SmallBoardLevel({"bgyr", "grbg", "ryrb", "rbgy"}));
  AChip& faller = *At(0, 3).Chip();
  Rule().SwapByPlayer(&At(1, 2), Side::Left);
  std::vector<std::int64_t> steps;
  std::int64_t began = 0;
  bool wasFalling = false;
  ASSERT_TRUE(WaitFor(
      [&] {
        if (faller.Falling() != wasFalling) {
          wasFalling = faller.Falling();
          if (wasFalling)
            began = GameTime::Frame();
          else
            steps.push_back(GameTime::Frame() - began);
        }
        return steps.size() == 3;
      },
      5));
  // 0.16 s and twice 0.08 s, each rounded up to whole ticks.
  EXPECT_EQ(steps, (std::vector<std::int64_t>{10, 5, 5}));
  EXPECT_EQ(faller.GetSlot(), &At(0, 0));
}

// A chip made in the top cell while the one that left it is still on its way out grows into the room as it is made,
// instead of being drawn whole over the other; it stays at the cell's centre all the while, which is all the rules see.
TEST_F(GravityPass, ANewChipTakesItsRoomOnlyAsTheOneThatLeftMakesIt) {
  Start(SmallBoardLevel({"Bgyr", "grbg", "ryrb", "rbgy"}));
  AChip& faller = *At(0, 3).Chip();
  const Node& top = At(0, 3).GetNode();
  Rule().SwapByPlayer(&At(1, 2), Side::Left);
  constexpr float kPictureRadius = 0.45f;
  constexpr float kUnseen = 0.011f;
  int seen = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        const AChip* fresh = At(0, 3).Chip();
        if (!fresh || fresh == &faller || fresh->Falling()) return fresh && fresh != &faller && !faller.Falling();
        ++seen;
        EXPECT_EQ(fresh->LocalPosition(), Vec3(0)) << "tick " << seen;
        // Drawn at a hundredth of its size, a chip is not seen.
        const float scale = fresh->GetNode().LocalScale().x;
        const float apart = glm::length(Vec2(top.ToLocal(faller.GetNode().Position())));
        if (scale > kUnseen) {
          EXPECT_GE(apart + 1e-4f, kPictureRadius * (scale + 1)) << "tick " << seen;
        }
        return false;
      },
      5));
  EXPECT_GT(seen, 0);
  EXPECT_EQ(At(0, 3).Chip()->GetNode().LocalScale(), Vec3(1)) << "grown whole once there is room";
}

TEST_F(GravityPass, TheBoardNamesTheCellsThatChangedSinceALookWhileItKnowsThemAll) {
  Start(SmallBoardLevel({"rgby", "gbyr", "bgry"}));
  const Slot* first = &At(0, 0);
  const Slot* second = &At(1, 2);
  std::vector<const Slot*> cells;
  const auto lookNow = [&cells] {
    BoardChanges::TakeCellsNamedSince(BoardChanges::Count(), cells);
    return BoardChanges::Count();
  };

  std::uint64_t look = lookNow();
  BoardChanges::NoteAt(first);
  BoardChanges::NoteAt(second);
  ASSERT_TRUE(BoardChanges::TakeCellsNamedSince(look, cells));
  EXPECT_EQ(cells, (std::vector<const Slot*>{first, second}));

  struct Case {
    const char* name;
    std::function<void(std::uint64_t& look)> changes;
  };
  const std::vector<Case> unknown = {
      {"a change that may show anywhere", [](std::uint64_t&) { BoardChanges::Note(); }},
      {"a cell that is not named", [](std::uint64_t&) { BoardChanges::NoteAt(nullptr); }},
      {"more cells than the list holds",
       [first](std::uint64_t&) {
         for (int change = 0; change < 200; ++change) BoardChanges::NoteAt(first);
       }},
      {"a list started again by another look since",
       [&](std::uint64_t& stale) {
         const std::uint64_t before = stale;
         BoardChanges::NoteAt(first);
         stale = lookNow();
         BoardChanges::NoteAt(second);
         stale = before;
       }},
  };
  for (const Case& test : unknown) {
    look = lookNow();
    test.changes(look);
    EXPECT_FALSE(BoardChanges::TakeCellsNamedSince(look, cells)) << test.name;
    // The next look starts a list of its own.
    look = BoardChanges::Count();
    BoardChanges::NoteAt(second);
    ASSERT_TRUE(BoardChanges::TakeCellsNamedSince(look, cells)) << test.name;
    EXPECT_EQ(cells, std::vector<const Slot*>{second}) << test.name;
  }
}

}  // namespace
}  // namespace ember
