/// Names inside bundles. A bundle is flat: what is built in as "config/GameConfig" is "GameConfig" there.
#pragma once

#include <string>
#include <string_view>

namespace ember {

class AssetHelper final {
 public:
  static std::string GetAssetNameFromPath(std::string_view path) {
    return std::string(path.substr(path.rfind('/') + 1));
  }
};

}  // namespace ember
