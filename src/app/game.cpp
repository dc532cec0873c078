#include "app/game.h"

#include "app/game_types.h"
#include "engine/engine_types.h"
#include "engine/scene/scene_manager.h"

namespace ember {

void StartGame(const std::string& firstScene) {
  RegisterEngineTypes(Service<TypeRegistry>());
  RegisterGameTypes(Service<TypeRegistry>());
  // TODO(#4): load the first scene when no other is named.
  if (!firstScene.empty()) Scenes().Load(firstScene);
}

}  // namespace ember
