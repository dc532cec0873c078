/// The run's one instance of a plain class. Unlike `Service`, it may be asked for on any thread.
#pragma once

#include <mutex>

#include "engine/core/run_local.h"

namespace ember {

template <class T>
class Singleton final {
 public:
  static T& Instance() {
    static std::mutex making;
    static RunLocal<T> instance;
    const std::scoped_lock lock(making);
    return *instance;
  }
};

}  // namespace ember
