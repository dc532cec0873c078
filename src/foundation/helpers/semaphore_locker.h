/// Runs one asynchronous worker at a time. It must outlive its workers, and a worker must not wait for the same locker.
#pragma once

#include <functional>
#include <future>
#include <mutex>

namespace ember {

class SemaphoreLocker final {
 public:
  /// The turn lasts until the worker's own future is ready. The result ends as that one does.
  std::future<void> LockAsync(std::function<std::future<void>()> worker) {
    return std::async(std::launch::async, [this, worker = std::move(worker)] {
      const std::scoped_lock turn(_semaphore);
      worker().get();
    });
  }

 private:
  std::mutex _semaphore;
};

}  // namespace ember
