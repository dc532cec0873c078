/*
 * Keeps the contexts and the two town managers in one heap block and exposes them as references,
 * which lets the header get by with forward declarations. `Reset` clears the contexts in place, so
 * those references stay valid.
 */
#include "ecs/contexts.h"

#include "app/town/composite_scene_object_manager.h"
#include "app/town/composite_timeline_manager.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/buildings_context.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "ecs/contexts/quests_context.h"
#include "ecs/contexts/shared_context.h"
#include "ecs/contexts/social_context.h"
#include "engine/core/run_local.h"

namespace ember {

// Members are destroyed from the bottom up, so the contexts go before the two managers.
struct Contexts::Storage {
  CompositeSceneObjectManager sceneObjects;
  CompositeTimelineManager timelines;
  AIContext aI;
  AssetsContext assets;
  BuildingsContext buildings;
  CharactersContext characters;
  GameUIContext gameUI;
  InputContext input;
  PlayerDataContext playerData;
  PluginsContext plugins;
  QuestsContext quests;
  SharedContext shared;
  SocialContext social;
};

// Initialization follows the declaration order in the class, not this list; `_storage` must be
// declared first or the references would bind through an empty pointer.
Contexts::Contexts()
    : _storage(std::make_unique<Storage>()),
      aI(_storage->aI),
      assets(_storage->assets),
      buildings(_storage->buildings),
      characters(_storage->characters),
      gameUI(_storage->gameUI),
      input(_storage->input),
      playerData(_storage->playerData),
      plugins(_storage->plugins),
      quests(_storage->quests),
      shared(_storage->shared),
      social(_storage->social),
      SceneObjectManager(_storage->sceneObjects),
      TimelineManager(_storage->timelines) {}

// Defaulted here because `std::unique_ptr` can delete `Storage` only where the type is complete.
Contexts::~Contexts() = default;

Contexts& Contexts::sharedInstance() { return Service<Contexts>(); }

// A new context must be added here and in `kContextCount`. A count raised alone leaves a null
// entry at the end, which `Reset` would dereference.
std::array<AnyContext*, Contexts::kContextCount> Contexts::allContexts() const {
  return {&aI, &assets, &buildings, &characters, &gameUI, &input, &playerData, &plugins, &quests, &shared, &social};
}

// The managers, the flags and `GameLogs` keep their values.
void Contexts::Reset() {
  for (AnyContext* context : allContexts()) context->Reset();
}

}  // namespace ember
