/// Ends the process, with a failure and a closing JSON line, when the game hangs inside a tick.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace ember::playtest {

class Watchdog final {
 public:
  /// Strikes when a whole period of `patience` goes by without a `Feed`.
  explicit Watchdog(std::chrono::milliseconds patience);

  void Feed() { _wasFed.store(true, std::memory_order_relaxed); }

 private:
  std::atomic<bool> _wasFed = false;
  std::jthread _thread;
};

}  // namespace ember::playtest
