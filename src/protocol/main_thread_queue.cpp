#include "protocol/main_thread_queue.h"

#include <exception>
#include <utility>

#include <fmt/core.h>

#include "engine/core/engine_log.h"

namespace ember {
namespace {

void RunGuarded(const MainThreadQueue::Action& action) {
  try {
    if (action) action();
  } catch (const std::exception& error) {
    EngineLog::Error(fmt::format("main_thread_func: {}", error.what()));
  }
}

}  // namespace

void MainThreadQueue::Run(Action action) {
  if (IsMainThread()) {
    RunGuarded(action);
  } else {
    Post(std::move(action));
  }
}

void MainThreadQueue::Post(Action action) {
  const std::lock_guard lock(_mutex);
  _actionsRunsMainThread.push_back(std::move(action));
  _hasQueued.store(true, std::memory_order_release);
}

void MainThreadQueue::Drain() {
  // Cleared before the lock: an action queued after this finds it set again and is taken now or by the next drain.
  if (!_hasQueued.exchange(false, std::memory_order_acquire)) return;
  std::vector<Action> due;
  {
    const std::lock_guard lock(_mutex);
    due.swap(_actionsRunsMainThread);
  }
  for (const Action& action : due) RunGuarded(action);
}

}  // namespace ember
