/// The eight directions between neighbouring cells. x grows to the right and y upwards, so `Top` is (0, 1). The
/// directions run counter-clockwise from `Right`; the straight ones have even values, the diagonal ones odd values.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace ember {

enum class Side : std::int32_t {
  Null = -1,
  Right = 0,
  TopRight = 1,
  Top = 2,
  TopLeft = 3,
  Left = 4,
  BottomLeft = 5,
  Bottom = 6,
  BottomRight = 7,
};

/// Operations on directions. Any integer may be passed as a `Side`; values outside -1..7 answer as described.
class SideExtension final {
 public:
  /// The order in which the neighbours of a cell are visited; its length is the modulus of every rotation.
  static constexpr std::array<Side, 8> AllSides{Side::Right, Side::TopRight,   Side::Top,    Side::TopLeft,
                                                Side::Left,  Side::BottomLeft, Side::Bottom, Side::BottomRight};
  static constexpr std::array<Side, 4> OnlyStraightSides{Side::Right, Side::Top, Side::Left, Side::Bottom};
  static constexpr std::array<Side, 4> OnlySlantedSides{Side::TopRight, Side::TopLeft, Side::BottomLeft,
                                                        Side::BottomRight};
  /// The value the tables use for the diagonals, on purpose not the exact root of one half.
  static constexpr float Sin45 = 0.7071f;

  /// `steps` turns of 45 degrees counter-clockwise (clockwise when negative), by a floored modulo into 0..7, so
  /// `Null` counts as -1 and a rotation never gives `Null`.
  static Side RotateSide(Side side, int steps);
  static Side MirrorSide(Side side) { return RotateSide(side, 4); }
  /// `Null` gives `Null`; a value outside -1..7 throws `std::out_of_range` naming "side".
  static Side OppositeSide(Side side);
  static bool IsNotNull(Side side) { return side != Side::Null; }
  static bool IsStraight(Side side);
  /// The unit step; 0 for `Null` and values outside the table.
  static int X(Side side);
  static int Y(Side side);
  static float Cos(Side side);
  static float Sin(Side side);
  static Vec2i ToVector2Int(Side side);
  /// By the signs of the components alone; (0, 0) gives `Bottom`.
  static Side ToSide(Vec2i vector);
  /// side × 45 degrees; 0 for `Null`.
  static float ToAngle(Side side);
  /// The horizontal part: `Right`, `Left` or `Null`.
  static Side Horizontal(Side side);
  /// The vertical part: `Top`, `Bottom` or `Null`.
  static Side Vertical(Side side);
  static bool IsHorizontal(Side side) { return side == Side::Right || side == Side::Left; }
  static bool IsVertical(Side side) { return side == Side::Top || side == Side::Bottom; }
  /// The two directions 45 degrees away, a new list each time; empty for `Null`.
  static std::vector<Side> Adjacent(Side side);
  /// A copy with the straight directions moved to the front, in the reverse order of their appearance; the others
  /// keep their order behind them.
  static std::vector<Side> ReorderStrightFirst(const std::vector<Side>& input);
};

}  // namespace ember
