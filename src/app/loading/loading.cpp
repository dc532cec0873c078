#include "app/loading/loading.h"

namespace ember {

void Loading::Load(const std::string& /*sceneName*/, bool /*unloadFirst*/) {
  // TODO(#4): switch the scene.
}

}  // namespace ember
