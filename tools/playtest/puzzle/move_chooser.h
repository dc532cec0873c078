/// How the level bot picks its next move: from what the board shows, it tries every swap of two neighbours and scores
/// what the swap would clear, counting the chips that the level's goals still want several times over.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace ember::playtest {

struct BoardCell {
  /// The cell is in play.
  bool isActive = false;
  /// Its chip can be swapped away: it is not held under a block or a cover.
  bool canSwap = false;
  /// The colour of its chip, or none for an empty cell or a chip without colour.
  std::optional<int> color;
  /// The chip is a bomb that a swap sets off.
  bool isSwapBomb = false;
  /// A special chip, which swapped with another special chip starts their mix.
  bool isSpecial = false;
  /// A colour bomb, which swapped with a plain chip clears that chip's colour.
  bool isColorBomb = false;
  /// The chip is itself what a goal counts, as a cupcake is: matching it wears it down.
  bool isGoalPiece = false;
};

class BoardSnapshot {
 public:
  static constexpr int kSize = 9;

  BoardCell& At(Vec2i cell) { return _cells[Index(cell)]; }
  const BoardCell& At(Vec2i cell) const { return _cells[Index(cell)]; }
  static bool Contains(Vec2i cell) { return cell.x >= 0 && cell.y >= 0 && cell.x < kSize && cell.y < kSize; }

  /// The colours that count as a match with `color`: every physical colour matches itself.
  std::optional<int> ColorAt(Vec2i cell) const { return Contains(cell) ? At(cell).color : std::nullopt; }

  /// How many goal pieces beside the place, such as boxes, baskets and hats, or under it, as glass is, a match there
  /// would wear down. It stays with the place when chips are swapped.
  int& PiecesAround(Vec2i cell) { return _around[Index(cell)]; }
  int PiecesAround(Vec2i cell) const { return Contains(cell) ? _around[Index(cell)] : 0; }
  /// The same for pieces that only a match of their own colour wears down, as a crate.
  int& PiecesAround(Vec2i cell, int color) { return _aroundOfColor[Index(cell)][ColorIndex(color)]; }
  int PiecesAround(Vec2i cell, int color) const {
    return Contains(cell) ? _aroundOfColor[Index(cell)][ColorIndex(color)] : 0;
  }

  /// The colours that a piece can have.
  static constexpr int kColors = 7;

  /// Whether the place has carpet, which a matched line that touches it spreads along the whole line.
  bool HasCarpet(Vec2i cell) const { return Contains(cell) && _carpet[Index(cell)]; }
  void SetCarpet(Vec2i cell) { _carpet[Index(cell)] = true; }
  /// A goal still wants carpet laid.
  bool wantsCarpet = false;

 private:
  static std::size_t Index(Vec2i cell) {
    const int index = cell.y * kSize + cell.x;
    return static_cast<std::size_t>(index);
  }
  static std::size_t ColorIndex(int color) { return static_cast<std::size_t>(std::clamp(color, 0, kColors - 1)); }

  std::array<BoardCell, kSize * kSize> _cells{};
  std::array<int, kSize * kSize> _around{};
  std::array<std::array<int, kColors>, kSize * kSize> _aroundOfColor{};
  std::array<bool, kSize * kSize> _carpet{};
};

struct ChosenSwap {
  Vec2i from;
  Vec2i to;
  int score = 0;
};

/// How much more than another a chip of each colour is worth: the goals' colours with what they still want.
struct GoalWeights {
  std::vector<std::pair<int, int>> remainingByColor;

  int WeightOf(int color) const;
};

/// The best swap, the first in scan order among equals; none when no swap makes a match or sets off a bomb.
std::optional<ChosenSwap> ChooseSwap(const BoardSnapshot& board, const GoalWeights& goals);

}  // namespace ember::playtest
