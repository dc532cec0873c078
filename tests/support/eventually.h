/// Waiting, in real time, for another thread or process.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace ember {

/// Polls until `condition` holds. Returns false only after a time that is ample even on a very busy machine.
[[nodiscard]] inline bool Eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace ember
