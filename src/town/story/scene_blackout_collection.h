/// The covers of the town's locations, and which locations the player has opened for good. That list is the player's
/// saved `OpenedScene`, the very object, so what is added here is saved with the scene state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace ember {

class Contexts;
class SceneBlackout;

class SceneBlackoutCollection final {
 public:
  explicit SceneBlackoutCollection(Contexts& contexts) : _contexts(contexts) {}

  /// In the order of registration; a second cover of one location is refused with a warning.
  void Add(SceneBlackout& sceneBlackout);
  /// Lays or lifts the cover of a location with its animation. Lifting it records the location as opened.
  void SetBlackoutActive(std::string_view sceneName, bool isActive);
  void SetBlackoutActiveWithoutAnimation(std::string_view sceneName, bool isActive);
  /// Lifts, at once, the covers of all the opened locations.
  void RestoreOpenedBlackouts();

  /// Null when the player's data has no such list yet.
  std::vector<std::string>* OpenedBlackouts() const;
  const std::vector<Ref<SceneBlackout>>& SceneBlackouts() const { return _sceneBlackouts; }

 private:
  SceneBlackout* Find(std::string_view sceneName) const;
  void Switch(std::string_view sceneName, bool isActive, bool isAnimated);

  Contexts& _contexts;
  std::vector<Ref<SceneBlackout>> _sceneBlackouts;
};

}  // namespace ember
