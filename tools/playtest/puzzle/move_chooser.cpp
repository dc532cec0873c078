#include "playtest/puzzle/move_chooser.h"

#include <algorithm>
#include <vector>

namespace ember::playtest {
namespace {

constexpr int kGoalChipWorth = 4;
/// A goal piece that a match wears down, beside it or in it.
constexpr int kGoalPieceWorth = 8;
/// Each cell that a carpet goal still wants, laid by a matched line or a blast that carries carpet.
constexpr int kCarpetCellWorth = 6;
/// A line bomb's blast carries carpet along its lines: some cells of them, at least.
constexpr int kCarpetBlastCells = 4;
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

/// The cells of one colour in a row through `cell` along `step`, `cell` included.
std::vector<Vec2i> RunThrough(const BoardSnapshot& board, Vec2i cell, Vec2i step, int color) {
  std::vector<Vec2i> run{cell};
  for (Vec2i at = cell + step; board.ColorAt(at) == color; at += step) run.push_back(at);
  for (Vec2i at = cell - step; board.ColorAt(at) == color; at -= step) run.push_back(at);
  return run;
}

/// The cells of a square of one colour that holds `cell`, if there is one.
std::vector<Vec2i> SquareAt(const BoardSnapshot& board, Vec2i cell, int color) {
  for (const Vec2i& corner : {Vec2i{0, 0}, Vec2i{-1, 0}, Vec2i{0, -1}, Vec2i{-1, -1}}) {
    const Vec2i base = cell + corner;
    std::vector<Vec2i> square{base, base + kRight, base + kUp, base + kRight + kUp};
    if (std::ranges::all_of(square, [&](Vec2i at) { return board.ColorAt(at) == color; })) return square;
  }
  return {};
}

/// What the goal pieces that the cleared cells, of `color`, would wear down are worth.
int PiecesWorth(const BoardSnapshot& board, const std::vector<Vec2i>& cleared, int color) {
  int pieces = 0;
  for (const Vec2i& at : cleared) {
    pieces += board.PiecesAround(at) + board.PiecesAround(at, color) + (board.At(at).isGoalPiece ? 1 : 0);
  }
  return pieces * kGoalPieceWorth;
}

/// What the carpet that a matched line carries over its cells is worth, when one of them has carpet.
int CarpetWorth(const BoardSnapshot& board, const std::vector<Vec2i>& cleared) {
  if (!board.wantsCarpet || std::ranges::none_of(cleared, [&](Vec2i at) { return board.HasCarpet(at); })) return 0;
  const auto bare = std::ranges::count_if(cleared, [&](Vec2i at) { return !board.HasCarpet(at); });
  return static_cast<int>(bare) * kCarpetCellWorth;
}

/// A bomb swapped off carpet takes it along, and its blast spreads it.
int CarpetSwapWorth(const BoardSnapshot& board, Vec2i from, Vec2i to) {
  if (!board.wantsCarpet) return 0;
  const bool carries = (board.At(from).isSwapBomb && board.HasCarpet(from) && !board.HasCarpet(to)) ||
                       (board.At(to).isSwapBomb && board.HasCarpet(to) && !board.HasCarpet(from));
  return carries ? kCarpetBlastCells * kCarpetCellWorth : 0;
}

/// What a match through `cell`, as the board now stands, would be worth.
int MatchWorthAt(const BoardSnapshot& board, Vec2i cell, const GoalWeights& goals) {
  const std::optional<int> color = board.ColorAt(cell);
  if (!color) return 0;
  const std::vector<Vec2i> across = RunThrough(board, cell, kRight, *color);
  const std::vector<Vec2i> down = RunThrough(board, cell, kUp, *color);
  std::vector<Vec2i> cleared;
  int bonus = 0;
  for (const std::vector<Vec2i>& run : {across, down}) {
    const int length = static_cast<int>(run.size());
    if (length < kMinimumLine) continue;
    cleared.insert(cleared.end(), run.begin(), run.end());
    bonus += length >= 5 ? kLineOfFiveBonus : length == 4 ? kLineOfFourBonus : 0;
  }
  if (static_cast<int>(across.size()) >= kMinimumLine && static_cast<int>(down.size()) >= kMinimumLine) {
    bonus += kCrossBonus;
  }
  if (cleared.empty()) {
    cleared = SquareAt(board, cell, *color);
    if (!cleared.empty()) bonus += kSquareBonus;
  }
  if (cleared.empty()) return 0;
  return static_cast<int>(cleared.size()) * goals.WeightOf(*color) + bonus + PiecesWorth(board, cleared, *color) +
         CarpetWorth(board, cleared);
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
  worth += CarpetSwapWorth(board, from, to);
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
