#include "engine/core/run_local.h"

#include <mutex>
#include <vector>

namespace ember {
namespace {

std::vector<std::function<void()>>& CleanUps() {
  static std::vector<std::function<void()>> cleanUps;
  return cleanUps;
}

}  // namespace

void AtEndOfRun(std::function<void()> cleanUp) {
  // A singleton may be first asked for on another thread.
  static std::mutex adding;
  const std::scoped_lock lock(adding);
  CleanUps().push_back(std::move(cleanUp));
}

void EndRun() {
  while (!CleanUps().empty()) {
    const std::function<void()> cleanUp = std::move(CleanUps().back());
    CleanUps().pop_back();
    cleanUp();
  }
}

}  // namespace ember
