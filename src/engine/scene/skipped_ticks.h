/// For whatever counts time tick by tick but can be passed over in the ticks in which nothing of its own can happen,
/// such as a routine that waits for time or a particle emitter between the ends of its particles.
///
/// Both the look ahead and the catching up add one tick's time after another, in the order in which a count made in
/// every tick would have added them, so that the sums are the very same numbers and whatever ends, ends in the same
/// tick.
#pragma once

#include <cstdint>

#include "engine/scene/game_time.h"

namespace ember {

class SkippedTicks final {
 public:
  /// One that is passed over is looked at again this many ticks later at the latest, so that the ticks that it counts
  /// then stay few.
  static constexpr int kLongestSkip = 600;

  /// In how many ticks, from 1 to `kLongestSkip`, `isOver` holds for `sum` with `pace` added once for each.
  template <typename IsOver>
  static int TicksUntil(double sum, double pace, IsOver isOver) {
    int ticks = 1;
    for (sum += pace; ticks < kLongestSkip && !isOver(sum); ++ticks) sum += pace;
    return ticks;
  }

  /// Counts from the tick after `counted`, and each tick that is passed over from then on adds `pace`.
  void CountFrom(std::int64_t counted, double pace) {
    _countedThrough = counted;
    _pace = pace;
  }

  /// Hands `add` the time of each tick after the last one counted, up to `through`, one by one: the running tick adds
  /// `running`, which may differ from the pace when the time scale has just changed, and the others the pace.
  template <typename Add>
  void CountThrough(std::int64_t through, double running, Add add) {
    while (_countedThrough < through) {
      ++_countedThrough;
      add(_countedThrough == GameTime::Frame() ? running : _pace);
    }
  }

  /// `sum` with the ticks after the last one counted, up to `through`, added as `CountThrough` would, without counting
  /// them.
  double SumThrough(double sum, std::int64_t through) const {
    for (std::int64_t tick = _countedThrough; tick < through; ++tick) sum += _pace;
    return sum;
  }

 private:
  std::int64_t _countedThrough = 0;
  double _pace = 0;
};

}  // namespace ember
