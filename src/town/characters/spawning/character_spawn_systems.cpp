/*
 * Spawns the default characters on initialization and loads the actual scene when the active scene
 * is set, leaving the work to CharactersHelper.
 */
#include "town/characters/spawning/character_spawn_systems.h"

#include "ecs/contexts.h"
#include "town/characters/characters_helper.h"

namespace ember {

void SpawnDefaultCharacters::Initialize() { CharactersHelper::SpawnDefaultCharacters(_contexts); }

UpdateCharacterStateSystem::UpdateCharacterStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, PlayerDataMatcher::ActiveScene()), _contexts(contexts) {}

// The entities are ignored; the helper gets the contexts instead.
void UpdateCharacterStateSystem::React(const EntityList<PlayerDataEntity>& /*entities*/) {
  CharactersHelper::LoadActualScene(_contexts);
}

}  // namespace ember
