/*
 * Registers the types before it asks for a scene, because the scene's data can only name types
 * that are known.
 */
#include "app/game.h"

#include "app/game_types.h"
#include "app/loading/scene_names.h"
#include "engine/engine_types.h"
#include "engine/scene/scene_manager.h"

namespace ember {

void StartGame(const std::string& firstScene) {
  RegisterEngineTypes(Service<TypeRegistry>());
  RegisterGameTypes(Service<TypeRegistry>());
  Scenes().Load(firstScene.empty() ? SceneNames::First : firstScene);
}

}  // namespace ember
