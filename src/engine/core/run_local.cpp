#include "engine/core/run_local.h"

#include <vector>

namespace ember {
namespace {

std::vector<std::function<void()>>& CleanUps() {
  static std::vector<std::function<void()>> cleanUps;
  return cleanUps;
}

}  // namespace

void AtEndOfRun(std::function<void()> cleanUp) { CleanUps().push_back(std::move(cleanUp)); }

void EndRun() {
  while (!CleanUps().empty()) {
    const std::function<void()> cleanUp = std::move(CleanUps().back());
    CleanUps().pop_back();
    cleanUp();
  }
}

}  // namespace ember
