#include "platform/desktop/tick_pacer.h"

#include <algorithm>
#include <cmath>

namespace ember {
namespace {

/// The share of a tick by which one may come early or late.
constexpr double kSlack = 0.25;

}  // namespace

int TickPacer::TicksDue(double seconds) {
  _owed = std::min<double>(_owed + seconds * _perSecond, kMostTicksPerPicture);
  // Pictures of a 60 Hz monitor never come exactly a tick apart. Preferring one step keeps that jitter from turning
  // into none for one picture and two for the next.
  const bool isAboutOne = _owed >= 1 - kSlack && _owed < 2 + kSlack;
  const int ticks = isAboutOne ? 1 : std::max(0, static_cast<int>(std::floor(_owed)));
  _owed -= ticks;
  return ticks;
}

double TickPacer::SecondsToNextTick() const { return std::max(0.0, 1 - _owed) / _perSecond; }

}  // namespace ember
