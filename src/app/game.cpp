#include "app/game.h"

#include "engine/engine_types.h"
#include "engine/scene/scene_manager.h"

namespace ember {

void StartGame(const std::string& firstScene) {
  RegisterEngineTypes(Service<TypeRegistry>());
  // TODO(#4): register the game's own types, and load its first scene when no other is named.
  if (!firstScene.empty()) Scenes().Load(firstScene);
}

}  // namespace ember
