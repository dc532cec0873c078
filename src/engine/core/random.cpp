/*
 * Draws numbers by adding a fixed step to a 64-bit state and mixing the sum, so the state alone
 * decides all that follows.
 */
#include "engine/core/random.h"

#include "engine/core/run_local.h"

namespace ember {

RandomGenerator& Random() { return Service<RandomGenerator>(); }

// SplitMix64.
std::uint64_t RandomGenerator::NextBits() {
  std::uint64_t bits = _state += 0x9e3779b97f4a7c15;
  bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
  return bits ^ bits >> 31;
}

int RandomGenerator::Range(int min, int max) {
  // An empty range returns without a draw, which leaves the sequence where it was.
  if (max <= min) return min;
  // Widened first, as the span of two ints can exceed an int: the full range gives 4294967295.
  const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min);
  return static_cast<int>(min + static_cast<std::int64_t>(NextBits() % count));
}

float RandomGenerator::Value() {
  constexpr int kFloatDigits = 24;
  // A float holds 24 bits exactly, so the largest result is 16777215 / 16777216 and never rounds
  // up to 1.
  return static_cast<float>(NextBits() >> (64 - kFloatDigits)) / (1 << kFloatDigits);
}

}  // namespace ember
