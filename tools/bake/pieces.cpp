#include "bake/pieces.h"

#include <algorithm>
#include <array>

namespace ember::bake {
namespace {

/// Texels on a side of the squares that are kept or left out whole: the smaller first, the larger where the smaller
/// would make too many pieces.
constexpr std::array kCells = {8, 16};
constexpr double kLargestUsefulShare = 0.6;
/// More would cost more in drawing them than they save.
constexpr std::size_t kMostPieces = 256;

/// Counts the visible texels of any box in constant time.
class VisibleCount final {
 public:
  explicit VisibleCount(const Picture& picture)
      : _width(picture.Width() + 1), _sums(std::size_t(_width) * (picture.Height() + 1), 0) {
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        At(x + 1, y + 1) = (picture.At(x, y).alpha > 0) + At(x, y + 1) + At(x + 1, y) - At(x, y);
      }
    }
  }

  /// In [from, to) on both axes, clamped to the picture.
  bool AnyIn(int fromX, int fromY, int toX, int toY) const {
    const auto clampX = [&](int x) { return std::clamp(x, 0, _width - 1); };
    const auto clampY = [&](int y) { return std::clamp(y, 0, Height()); };
    fromX = clampX(fromX), toX = clampX(toX), fromY = clampY(fromY), toY = clampY(toY);
    return At(toX, toY) - At(fromX, toY) - At(toX, fromY) + At(fromX, fromY) > 0;
  }

 private:
  int Height() const { return static_cast<int>(_sums.size() / _width) - 1; }
  int& At(int x, int y) { return _sums[std::size_t(y) * _width + x]; }
  int At(int x, int y) const { return _sums[std::size_t(y) * _width + x]; }

  int _width;
  std::vector<int> _sums;
};

/// A run of kept cells in one row of cells, from `first` up to `end`.
struct Run {
  int first = 0;
  int end = 0;
  bool operator==(const Run&) const = default;
};

/// A cell is kept where a sample inside it may take in a texel that is not wholly clear: one left out would have
/// changed no pixel, however faint what lies near it.
std::vector<Run> KeptRunsOfRow(const VisibleCount& visible, int cell, int reach, int row, int columns) {
  std::vector<Run> runs;
  for (int column = 0; column < columns; ++column) {
    const bool isKept =
        visible.AnyIn(column * cell - reach, row * cell - reach, (column + 1) * cell + reach, (row + 1) * cell + reach);
    if (!isKept) continue;
    if (!runs.empty() && runs.back().end == column) {
      runs.back().end = column + 1;
    } else {
      runs.push_back({column, column + 1});
    }
  }
  return runs;
}

std::vector<Piece> PiecesIn(const VisibleCount& visible, int width, int height, int cell, int reach) {
  const int columns = (width + cell - 1) / cell;
  const int rows = (height + cell - 1) / cell;

  // Runs of the same columns in consecutive rows become one piece; a piece is open while its run goes on.
  struct Open {
    Run run;
    int firstRow = 0;
  };
  std::vector<Piece> pieces;
  double keptArea = 0;
  const auto close = [&](const Open& open, int endRow) {
    const double left = open.run.first * cell / double(width);
    const double right = std::min(1.0, open.run.end * cell / double(width));
    const double top = 1 - open.firstRow * cell / double(height);
    const double bottom = std::max(0.0, 1 - endRow * cell / double(height));
    pieces.push_back({left, bottom, right, top});
    keptArea += (right - left) * (top - bottom);
  };
  std::vector<Open> open;
  for (int row = 0; row <= rows; ++row) {
    const std::vector<Run> runs = row < rows ? KeptRunsOfRow(visible, cell, reach, row, columns) : std::vector<Run>();
    std::vector<Open> stillOpen;
    for (const Open& piece : open) {
      if (std::ranges::find(runs, piece.run) != runs.end()) {
        stillOpen.push_back(piece);
      } else {
        close(piece, row);
      }
    }
    for (const Run& run : runs) {
      if (std::ranges::find(stillOpen, run, &Open::run) == stillOpen.end()) stillOpen.push_back({run, row});
    }
    open = std::move(stillOpen);
  }
  if (pieces.size() > kMostPieces || keptArea > kLargestUsefulShare) return {};
  return pieces;
}

}  // namespace

std::vector<Piece> PiecesOf(const Picture& picture, bool hasCopies) {
  const VisibleCount visible(picture);
  const int reach = hasCopies ? kFilterReachOfCopies : kFilterReach;
  for (const int cell : kCells) {
    if (std::vector<Piece> pieces = PiecesIn(visible, picture.Width(), picture.Height(), cell, reach);
        !pieces.empty()) {
      return pieces;
    }
  }
  return {};
}

}  // namespace ember::bake
