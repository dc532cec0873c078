/// The one way from a network thread into the game. The session manager drains it every frame.
///
/// It is the run's `Service<MainThreadQueue>()`, which the session manager makes before it starts any thread; from then
/// on every thread may use it. What is still queued when the run ends is dropped.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ember {

class MainThreadQueue final {
 public:
  using Action = std::function<void()>;

  bool IsMainThread() const { return std::this_thread::get_id() == _mainThreadId; }

  /// At once on the main thread, and as `Post` from any other. An action's error is logged and goes no further.
  void Run(Action action);
  /// With the next drain, whichever thread asks.
  void Post(Action action);

  /// Runs the queued actions, oldest first. Those that are queued meanwhile wait for the next drain.
  void Drain();

 private:
  const std::thread::id _mainThreadId = std::this_thread::get_id();
  std::mutex _mutex;
  std::vector<Action> _actionsRunsMainThread;
  /// Set with each action queued, so that a drain with nothing to do takes no lock.
  std::atomic<bool> _hasQueued = false;
};

}  // namespace ember
