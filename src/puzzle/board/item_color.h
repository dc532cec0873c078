/// The colours of the board and the rules by which they match. Every colour test of the puzzle goes through
/// `ItemColorUtils`, so that `Universal` and the two colourless values behave alike everywhere.
#pragma once

#include <cstdint>
#include <vector>

namespace ember {

enum class ItemColor : std::int32_t {
  Red = 0,
  Green = 1,
  Blue = 2,
  Yellow = 3,
  Purple = 4,
  Orange = 5,
  DarkBlue = 6,
  /// Not a colour, but not "no colour" either: a content whose colour is still to be decided.
  Unknown = 100,
  Uncolored = 101,
  /// Matches every real colour and itself.
  Universal = 102,
};

class ItemColorUtils final {
 public:
  /// Every value in ascending order: the seven real colours, then 100, 101 and 102.
  static const std::vector<ItemColor>& AllColors();
  /// The seven real colours.
  static const std::vector<ItemColor>& PhysicalColors();

  static bool IsUnknown(ItemColor color) { return color == ItemColor::Unknown; }
  static bool IsPhysicalColor(ItemColor color) { return Value(color) < Value(ItemColor::Unknown); }
  static bool IsUniversalColor(ItemColor color) { return color == ItemColor::Universal; }
  static bool IsMatchableColor(ItemColor color) { return IsPhysicalColor(color) || IsUniversalColor(color); }
  /// A real colour or `Unknown`; neither `Uncolored` nor `Universal`.
  static bool IsColored(ItemColor color) { return IsPhysicalColor(color) || IsUnknown(color); }
  /// Both matchable, and equal or one of them universal.
  static bool IsMatchWith(ItemColor a, ItemColor b) {
    return IsMatchableColor(a) && IsMatchableColor(b) && (a == b || IsUniversalColor(a) || IsUniversalColor(b));
  }

 private:
  static std::int32_t Value(ItemColor color) { return static_cast<std::int32_t>(color); }
};

}  // namespace ember
