/*
 * Draws every number from one shared state: seeding fills its word table, RawDraw steps two
 * indices round that table, and the public draws scale the result and announce it. Rehearsals save
 * and restore the state and mute the announcements through a shared count.
 */
#include "puzzle/rules/random/m3_random.h"

#include <cstdlib>
#include <limits>

#include "engine/core/error.h"

namespace ember {
namespace {

constexpr std::int32_t kMbig = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMseed = 161803398;
constexpr int kLastWord = 55;
constexpr int kLag = 21;
constexpr int kMixingPasses = 4;
/// Nothing relies on the draws before the first `Init`.
constexpr int kFirstSeed = 0;

/// The generator's arithmetic wraps around, as two's complement does, and its sequences depend on that.
std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

M3Random::State::State() : State(kFirstSeed) {}

M3Random::State::State(int seed) {
  // The smallest int has no positive counterpart, so it takes the largest instead. A seed and its
  // negative give the same sequence.
  const std::int32_t subtraction = seed == std::numeric_limits<std::int32_t>::min() ? kMbig : std::abs(seed);
  std::int32_t mj = kMseed - subtraction;
  SeedArray[kLastWord] = mj;
  std::int32_t mk = 1;
  for (int i = 1; i < kLastWord; ++i) {
    // 21 and 55 share no factor, so the index visits each of 1 to 54 once: 21, 42, 8 and so on.
    // Word 0 stays unused.
    const int ii = (kLag * i) % kLastWord;
    SeedArray[ii] = mk;
    mk = WrappingSubtract(mj, mk);
    if (mk < 0) mk += kMbig;
    mj = SeedArray[ii];
  }
  for (int pass = 0; pass < kMixingPasses; ++pass) {
    for (int i = 1; i <= kLastWord; ++i) {
      // The partner lies 31 places ahead, wrapping within 1 to 55: word 1 takes word 32, word 25
      // takes word 1.
      SeedArray[i] = WrappingSubtract(SeedArray[i], SeedArray[1 + (i + 30) % kLastWord]);
      if (SeedArray[i] < 0) SeedArray[i] += kMbig;
    }
  }
  // Both indices step before they are read, so the first draw subtracts word 22 from word 1.
  inext = 0;
  inextp = kLag;
}

void M3Random::Init(int seed) { *_rndInstance = State(seed); }

std::int32_t M3Random::RawDraw() {
  State& state = *_rndInstance;
  if (++state.inext > kLastWord) state.inext = 1;
  if (++state.inextp > kLastWord) state.inextp = 1;
  std::int32_t value = WrappingSubtract(state.SeedArray[state.inext], state.SeedArray[state.inextp]);
  // Keeps the result below kMbig, and so Sample below 1. A difference of -1 becomes 2147483646 in
  // the next step.
  if (value == kMbig) --value;
  if (value < 0) value += kMbig;
  state.SeedArray[state.inext] = value;
  return value;
}

double M3Random::Sample() { return RawDraw() * (1.0 / kMbig); }

void M3Random::Announce(double value) {
  if (*_rehearsals == 0) ValueGenerated->Raise(value);
}

// A count rather than a flag, so the end of a nested rehearsal does not unmute the outer one.
M3Random::Rehearsal::Rehearsal() : _saved(*_rndInstance) { ++*_rehearsals; }

M3Random::Rehearsal::~Rehearsal() {
  *_rndInstance = _saved;
  --*_rehearsals;
}

double M3Random::NextDouble() {
  const double value = Sample();
  Announce(value);
  return value;
}

float M3Random::Value() { return static_cast<float>(NextDouble()); }

int M3Random::Next() {
  const int value = RawDraw();
  Announce(value);
  return value;
}

int M3Random::Next(int min, int max) {
  if (min > max) throw EngineError(fmt::format("a random number from {} below {} was asked for", min, max));
  const std::int64_t range = static_cast<std::int64_t>(max) - min;
  int value = 0;
  // A sample of 0.5 for 3 to 7 gives 2 + 3 = 5; an empty range still uses up a draw.
  if (range <= kMbig) {
    value = static_cast<int>(Sample() * static_cast<double>(range)) + min;
  } else {
    std::int64_t raw = RawDraw();
    // The second draw only picks the sign. The shift and division then bring the signed value into
    // 0 up to just below 1.
    if (RawDraw() % 2 == 0) raw = -raw;
    const double large = (static_cast<double>(raw) + (kMbig - 1)) / (2.0 * static_cast<std::uint32_t>(kMbig) - 1);
    value = static_cast<int>(static_cast<std::int64_t>(large * static_cast<double>(range)) + min);
  }
  Announce(value);
  return value;
}

float M3Random::Range(float min, float max) {
  const double sample = Sample();
  Announce(sample);
  const float span = max - min;
  return static_cast<float>(sample * static_cast<double>(span) + static_cast<double>(min));
}

}  // namespace ember
