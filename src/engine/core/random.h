/// The general random generator, for what is cosmetic or need not be replayed. The platform seeds it, and a seed gives
/// the same numbers everywhere.
#pragma once

#include <cstdint>

namespace ember {

class RandomGenerator final {
 public:
  explicit RandomGenerator(std::uint64_t seed = 0) : _state(seed) {}

  std::uint64_t NextBits();
  /// From `min` up to but not including `max`; `min` when that leaves nothing.
  int Range(int min, int max);
  float Range(float min, float max) { return min + (max - min) * Value(); }
  /// From 0 up to but not including 1.
  float Value();

 private:
  std::uint64_t _state;
};

/// The run's shared generator: `Random().Range(0, count)`.
RandomGenerator& Random();

}  // namespace ember
