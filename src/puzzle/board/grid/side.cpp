/*
 * Does the arithmetic of the eight directions, which are numbered anticlockwise from Right in
 * steps of 45 degrees. Steps, sines and cosines come from one table through RowOf, which yields
 * null for a value outside it, and the lookups then answer zero. Turning works on the numbers
 * themselves, so the order of the table and that of the enum must stay the same.
 */
#include "puzzle/board/grid/side.h"

#include <stdexcept>
#include <string>

namespace ember {
namespace {

constexpr int kSideCount = static_cast<int>(SideExtension::AllSides.size());

struct SideRow {
  Vec2i step;
  float cos;
  float sin;
};

/// Indexed by the side's value, `Right` first.
constexpr SideRow kRows[kSideCount] = {
    {{1, 0}, 1, 0},   {{1, 1}, SideExtension::Sin45, SideExtension::Sin45},
    {{0, 1}, 0, 1},   {{-1, 1}, -SideExtension::Sin45, SideExtension::Sin45},
    {{-1, 0}, -1, 0}, {{-1, -1}, -SideExtension::Sin45, -SideExtension::Sin45},
    {{0, -1}, 0, -1}, {{1, -1}, SideExtension::Sin45, -SideExtension::Sin45},
};

int Value(Side side) { return static_cast<int>(side); }

const SideRow* RowOf(Side side) {
  const int value = Value(side);
  return value >= 0 && value < kSideCount ? &kRows[value] : nullptr;
}

}  // namespace

Side SideExtension::RotateSide(Side side, int steps) {
  // The remainder keeps the sign of its left operand, so a turn below zero needs a full round
  // added: Right by -1 gives -1, then 7, which is BottomRight.
  int turned = (Value(side) + steps) % kSideCount;
  if (turned < 0) turned += kSideCount;
  return static_cast<Side>(turned);
}

Side SideExtension::OppositeSide(Side side) {
  // Null has to leave first, because RotateSide always returns one of the eight sides and would
  // turn it into a real direction.
  if (side == Side::Null) return Side::Null;
  if (!RowOf(side)) throw std::out_of_range("side: " + std::to_string(Value(side)));
  return RotateSide(side, kSideCount / 2);
}

// The even values are the axes: 0, 2, 4 and 6.
bool SideExtension::IsStraight(Side side) { return Value(side) >= 0 && Value(side) % 2 == 0; }

int SideExtension::X(Side side) {
  const SideRow* row = RowOf(side);
  return row ? row->step.x : 0;
}

int SideExtension::Y(Side side) {
  const SideRow* row = RowOf(side);
  return row ? row->step.y : 0;
}

float SideExtension::Cos(Side side) {
  const SideRow* row = RowOf(side);
  return row ? row->cos : 0;
}

float SideExtension::Sin(Side side) {
  const SideRow* row = RowOf(side);
  return row ? row->sin : 0;
}

Vec2i SideExtension::ToVector2Int(Side side) {
  const SideRow* row = RowOf(side);
  return row ? row->step : Vec2i(0, 0);
}

// Only the signs count, not the lengths: (3, -1) gives BottomRight. The zero vector ends in the
// last line and gives Bottom.
Side SideExtension::ToSide(Vec2i vector) {
  if (vector.x > 0) return vector.y > 0 ? Side::TopRight : vector.y < 0 ? Side::BottomRight : Side::Right;
  if (vector.x < 0) return vector.y > 0 ? Side::TopLeft : vector.y < 0 ? Side::BottomLeft : Side::Left;
  return vector.y > 0 ? Side::Top : Side::Bottom;
}

float SideExtension::ToAngle(Side side) {
  constexpr float kDegreesPerStep = 45;
  // TopLeft is 3 steps, so 135 degrees. Null shares the 0 of Right.
  return side == Side::Null ? 0 : static_cast<float>(Value(side)) * kDegreesPerStep;
}

Side SideExtension::Horizontal(Side side) {
  switch (side) {
    case Side::Right:
    case Side::TopRight:
    case Side::BottomRight:
      return Side::Right;
    case Side::TopLeft:
    case Side::Left:
    case Side::BottomLeft:
      return Side::Left;
    default:
      return Side::Null;
  }
}

Side SideExtension::Vertical(Side side) {
  switch (side) {
    case Side::TopRight:
    case Side::Top:
    case Side::TopLeft:
      return Side::Top;
    case Side::BottomLeft:
    case Side::Bottom:
    case Side::BottomRight:
      return Side::Bottom;
    default:
      return Side::Null;
  }
}

// Gives the sides one step to either side. A diagonal lists its vertical neighbour first.
std::vector<Side> SideExtension::Adjacent(Side side) {
  switch (side) {
    case Side::Right:
      return {Side::TopRight, Side::BottomRight};
    case Side::TopRight:
      return {Side::Top, Side::Right};
    case Side::Top:
      return {Side::TopLeft, Side::TopRight};
    case Side::TopLeft:
      return {Side::Top, Side::Left};
    case Side::Left:
      return {Side::TopLeft, Side::BottomLeft};
    case Side::BottomLeft:
      return {Side::Bottom, Side::Left};
    case Side::Bottom:
      return {Side::BottomLeft, Side::BottomRight};
    case Side::BottomRight:
      return {Side::Bottom, Side::Right};
    default:
      return {};
  }
}

std::vector<Side> SideExtension::ReorderStrightFirst(const std::vector<Side>& input) {
  std::vector<Side> reordered = input;
  // Moving entry i to the front shifts only the entries before it, so none is skipped. Diagonals
  // keep their order while straight sides end up reversed: TopRight, Right, Top becomes Top,
  // Right, TopRight.
  for (std::size_t i = 0; i < reordered.size(); ++i) {
    if (!IsStraight(reordered[i])) continue;
    const Side straight = reordered[i];
    reordered.erase(reordered.begin() + static_cast<std::ptrdiff_t>(i));
    reordered.insert(reordered.begin(), straight);
  }
  return reordered;
}

}  // namespace ember
