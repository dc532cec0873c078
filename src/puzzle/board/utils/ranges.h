/// Float and integer ranges with a text form, "(min,max)", that authored parameters use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ember {

class FloatRange final {
 public:
  FloatRange() = default;
  FloatRange(float min, float max) : Max(max), Min(min) {}
  /// The range [v, v].
  explicit FloatRange(float value) : Max(value), Min(value) {}

  float Max = 0;
  float Min = 0;

  float Interval() const;
  bool IsInRange(float value) const;
  /// t is clamped to [0, 1].
  float Lerp(float t) const;
  FloatRange GetClone() const { return *this; }
  /// Reads the first "(a,b)" of unsigned decimals; throws `std::invalid_argument` without one.
  static FloatRange Parse(std::string_view text);
  std::string ToString() const;
};

class IntRange final {
 public:
  IntRange() = default;
  IntRange(int min, int max) : max(max), min(min) {}
  explicit IntRange(int value) : max(value), min(value) {}

  int max = 0;
  int min = 0;

  /// The larger and the smaller of the two, whichever way they were given.
  int Max() const { return max > min ? max : min; }
  int Min() const { return max > min ? min : max; }
  int Interval() const;
  int Count() const { return Interval() + 1; }
  bool IsInRange(int value) const { return Min() <= value && value <= Max(); }
  /// From min to max as given, t clamped to [0, 1], rounded to the nearest, halves to even.
  int Lerp(float t) const;
  /// Min, Min + 1, ..., Max.
  std::vector<int> Values() const;
  IntRange GetClone() const { return *this; }
  /// Reads the first "(a,b)" of unsigned integers; throws `std::invalid_argument` without one.
  static IntRange Parse(std::string_view text);
  std::string ToString() const;
};

}  // namespace ember
