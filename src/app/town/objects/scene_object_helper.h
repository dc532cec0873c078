/// Between the town's objects and their entities.
#pragma once

#include <memory>

namespace ember {

class Contexts;
struct SceneStateData;

class SceneObjectHelper final {
 public:
  /// Brings the player's saved town up to date, and returns it. Throws `MissingError` when it is not loaded.
  static std::shared_ptr<SceneStateData> CreateSceneState(Contexts& contexts);
};

}  // namespace ember
