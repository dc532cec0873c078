/// The puzzle's one random generator. Every draw that can change the course of a level goes through it, so that a
/// level replays exactly from its seed and the player's actions; each elementary draw is announced on `ValueGenerated`
/// for the recorder and the replay checker. Cosmetic draws that must not disturb the sequence use the engine's own
/// generator instead.
///
/// The generator is a subtractive lagged one (Knuth's), with 55 words of state. The number and order of draws of
/// each operation below are part of the replay contract.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/run_local.h"

namespace ember {

class M3Random final {
 public:
  M3Random() = delete;

  /// Replaces the generator with a new one seeded with `seed`; handlers stay.
  static void Init(int seed);

  /// In [0, 1); one sample.
  static double NextDouble();
  /// `NextDouble` rounded to single precision, which can round up to 1; announces the double before rounding.
  static float Value();
  /// In [0, 2147483647); one raw draw.
  static int Next();
  /// In [min, max), or min when the two are equal; one sample, two raw draws for a range above 2^31 - 1.
  static int Next(int min, int max);
  static int Range(int min, int max) { return Next(min, max); }
  /// sample × (max − min) + min; announces the sample.
  static float Range(float min, float max);

  /// An element at a drawn position; the default value, without drawing, for an empty range.
  template <std::ranges::sized_range Items>
  static auto RandomElement(const Items& items) -> std::ranges::range_value_t<Items> {
    using Value = std::ranges::range_value_t<Items>;
    const auto count = static_cast<int>(std::ranges::size(items));
    if (count == 0) return Value{};
    return *std::next(std::ranges::begin(items), Next(0, count));
  }
  /// The same for a pointer that may be null.
  template <std::ranges::sized_range Items>
  static auto RandomElement(const Items* items) -> std::ranges::range_value_t<Items> {
    return items ? RandomElement(*items) : std::ranges::range_value_t<Items>{};
  }

  /// Reorders in place: from the second element on, each moves towards the front when a draw is above one half.
  template <class T>
  static void Shuffle(std::vector<T>& items) {
    for (int k = 1; k < static_cast<int>(items.size()); ++k) {
      if (Value() <= kShuffleThreshold) continue;
      T moved = std::move(items[k]);
      items.erase(items.begin() + k);
      const int target = Next(0, k - 1);
      items.insert(items.begin() + target, std::move(moved));
    }
  }

  /// Every elementary draw, after it is made.
  static inline RunLocal<Event<double>> ValueGenerated;

 private:
  static constexpr float kShuffleThreshold = 0.5F;

  struct State {
    State();
    explicit State(int seed);

    std::array<std::int32_t, 56> SeedArray{};
    int inext = 0;
    int inextp = 21;
  };

  static std::int32_t RawDraw();
  static double Sample();
  static void Announce(double value);

  static inline RunLocal<State> _rndInstance;
  /// Rehearsals under way.
  static inline RunLocal<int> _rehearsals;

 public:
  /// While one lives, draws are made as ever but not announced, and when it goes the generator stands where it stood
  /// before, as if they had never been made: for looking ahead at what the board would draw without changing the
  /// level's course, which the recorder and the replay checker would otherwise hear as a difference.
  class Rehearsal final {
   public:
    Rehearsal();
    ~Rehearsal();
    Rehearsal(const Rehearsal&) = delete;
    Rehearsal& operator=(const Rehearsal&) = delete;

   private:
    State _saved;
  };
};

}  // namespace ember
