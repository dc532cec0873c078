/// The scene switcher, through which every change of scene goes.
#pragma once

#include <string>

namespace ember {

struct SceneNames {
  static constexpr const char* Game = "Main";
  static constexpr const char* Match3 = "Match3";
};

class Loading final {
 public:
  /// Loads a scene behind the loading screen; with `unloadFirst`, in place of a loaded one of that name. Does nothing
  /// while another change is under way.
  void Load(const std::string& sceneName, bool unloadFirst);
};

}  // namespace ember
