#include "playtest/puzzle/move_chooser.h"

#include <algorithm>

namespace ember::playtest {
namespace {

constexpr int kGoalChipWorth = 4;
constexpr int kMinimumLine = 3;
/// Shapes that earn a bomb are worth more than their chips.
constexpr int kLineOfFourBonus = 6;
constexpr int kLineOfFiveBonus = 12;
constexpr int kCrossBonus = 8;
constexpr int kSquareBonus = 4;
constexpr int kBombSwapWorth = 10;
/// Two special chips together beat any plain match; a colour bomb with a chip of a colour the goals want, more so.
constexpr int kMixWorth = 40;
constexpr int kColorBombWorth = 24;
/// A colour bomb with another special chip turns a whole colour into that chip, and two colour bombs clear the board:
/// both beat a colour bomb with any plain chip.
constexpr int kColorBombMixWorth = 120;
constexpr int kWholeBoardWorth = 200;

constexpr Vec2i kRight{1, 0};
constexpr Vec2i kUp{0, 1};

/// The chips of one colour in a row through `cell` along `step`, `cell` included.
int RunThrough(const BoardSnapshot& board, Vec2i cell, Vec2i step, int color) {
  int length = 1;
  for (Vec2i at = cell + step; board.ColorAt(at) == color; at += step) ++length;
  for (Vec2i at = cell - step; board.ColorAt(at) == color; at -= step) ++length;
  return length;
}

bool HasSquareAt(const BoardSnapshot& board, Vec2i cell, int color) {
  for (const Vec2i& corner : {Vec2i{0, 0}, Vec2i{-1, 0}, Vec2i{0, -1}, Vec2i{-1, -1}}) {
    const Vec2i base = cell + corner;
    if (board.ColorAt(base) == color && board.ColorAt(base + kRight) == color && board.ColorAt(base + kUp) == color &&
        board.ColorAt(base + kRight + kUp) == color) {
      return true;
    }
  }
  return false;
}

/// What a match through `cell`, as the board now stands, would be worth.
int MatchWorthAt(const BoardSnapshot& board, Vec2i cell, const GoalWeights& goals) {
  const std::optional<int> color = board.ColorAt(cell);
  if (!color) return 0;
  const int across = RunThrough(board, cell, kRight, *color);
  const int down = RunThrough(board, cell, kUp, *color);
  const bool isSquare = HasSquareAt(board, cell, *color);
  int chips = 0;
  int bonus = 0;
  for (const int run : {across, down}) {
    if (run < kMinimumLine) continue;
    chips += run;
    bonus += run >= 5 ? kLineOfFiveBonus : run == 4 ? kLineOfFourBonus : 0;
  }
  if (across >= kMinimumLine && down >= kMinimumLine) bonus += kCrossBonus;
  if (chips == 0 && isSquare) {
    chips = 4;
    bonus += kSquareBonus;
  }
  return chips == 0 ? 0 : chips * goals.WeightOf(*color) + bonus;
}

bool IsSwappable(const BoardSnapshot& board, Vec2i cell) {
  return BoardSnapshot::Contains(cell) && board.At(cell).isActive && board.At(cell).canSwap &&
         (board.At(cell).color || board.At(cell).isSwapBomb || board.At(cell).isSpecial);
}

/// What a mix of the two chips is worth, when they make one.
int MixWorth(const BoardCell& a, const BoardCell& b, const GoalWeights& goals) {
  if (a.isColorBomb && b.isColorBomb) return kWholeBoardWorth;
  if (a.isSpecial && b.isSpecial) return a.isColorBomb || b.isColorBomb ? kColorBombMixWorth : kMixWorth;
  const BoardCell& other = a.isColorBomb ? b : a;
  if ((a.isColorBomb || b.isColorBomb) && other.color) return kColorBombWorth * goals.WeightOf(*other.color);
  return 0;
}

int SwapWorth(const BoardSnapshot& board, Vec2i from, Vec2i to, const GoalWeights& goals) {
  if (const int mix = MixWorth(board.At(from), board.At(to), goals)) return mix;
  int worth = 0;
  if (board.At(from).isSwapBomb) worth += kBombSwapWorth;
  if (board.At(to).isSwapBomb) worth += kBombSwapWorth;
  BoardSnapshot swapped = board;
  std::swap(swapped.At(from), swapped.At(to));
  return worth + MatchWorthAt(swapped, from, goals) + MatchWorthAt(swapped, to, goals);
}

}  // namespace

int GoalWeights::WeightOf(int color) const {
  const auto found = std::ranges::find(remainingByColor, color, &std::pair<int, int>::first);
  return found != remainingByColor.end() && found->second > 0 ? kGoalChipWorth : 1;
}

std::optional<ChosenSwap> ChooseSwap(const BoardSnapshot& board, const GoalWeights& goals) {
  std::optional<ChosenSwap> best;
  for (int y = 0; y < BoardSnapshot::kSize; ++y) {
    for (int x = 0; x < BoardSnapshot::kSize; ++x) {
      const Vec2i from{x, y};
      if (!IsSwappable(board, from)) continue;
      for (const Vec2i& step : {kRight, kUp}) {
        const Vec2i to = from + step;
        if (!IsSwappable(board, to)) continue;
        const int score = SwapWorth(board, from, to, goals);
        if (score > 0 && (!best || score > best->score)) best = ChosenSwap{from, to, score};
      }
    }
  }
  return best;
}

}  // namespace ember::playtest
