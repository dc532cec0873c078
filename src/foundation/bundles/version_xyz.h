/// A version of the app, written "x.y.z".
///
/// `<`, `>` and `IsDominates` compare as a dictionary does. `<=` and `>=` are not their opposites: they ask the same of
/// each of the three numbers, so 1.9.5 < 1.10.0 holds and 1.9.5 <= 1.10.0 does not. Picking a bundle relies on that.
#pragma once

#include <string_view>
#include <tuple>

namespace ember {

struct VersionXYZ {
  explicit VersionXYZ(std::string_view xyz) { GetVersionXYZ(xyz); }

  /// A text with one point sets only `x`, and one with none nothing. Throws `DataError` for a part that is no number.
  void GetVersionXYZ(std::string_view ver);

  bool IsEqual(const VersionXYZ& inst) const { return x == inst.x && y == inst.y && z == inst.z; }
  bool IsDominates(const VersionXYZ& inst) const { return std::tie(x, y, z) > std::tie(inst.x, inst.y, inst.z); }

  bool operator>(const VersionXYZ& other) const { return IsDominates(other); }
  bool operator<(const VersionXYZ& other) const { return other > *this; }
  bool operator>=(const VersionXYZ& other) const { return x >= other.x && y >= other.y && z >= other.z; }
  bool operator<=(const VersionXYZ& other) const { return other >= *this; }

  int x = 0;
  int y = 0;
  int z = 0;
};

}  // namespace ember
