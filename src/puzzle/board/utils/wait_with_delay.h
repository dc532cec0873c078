/// A wait that ends on the first frame at which its condition has held, without a break, for more than `delay`
/// seconds of game time. Keep it alive while it is awaited:
///
///     WaitWithDelay settled([this] { return IsReady(); }, 0.25f);
///     co_await settled.Wait();
#pragma once

#include <functional>
#include <optional>

#include "engine/routines/waits.h"

namespace ember {

class WaitWithDelay final {
 public:
  WaitWithDelay(std::function<bool()> predicate, float delay) : _predicate(std::move(predicate)), _delay(delay) {}

  /// Asked once a frame.
  bool KeepWaiting();
  WaitUntil Wait() {
    return WaitUntil([this] { return !KeepWaiting(); });
  }

 private:
  std::function<bool()> _predicate;
  float _delay;
  /// When the condition was first seen to hold, in game time.
  std::optional<double> _lastTrue;
};

}  // namespace ember
