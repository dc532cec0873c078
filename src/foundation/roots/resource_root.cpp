/*
 * Hands what a scene root holds to the contexts and names its fields for the scene's data.
 * OnInject reads the fields that Describe lists, so they have to be filled in before injection.
 * Some are passed on as they are, while the product manager and the reaction manager are obtained
 * from their assets. Fields that OnInject doesn't pass on are reached through the root itself, as
 * Contexts::SpriteManager does.
 */
#include "foundation/roots/resource_root.h"

#include "app/town/night_manager.h"
#include "ecs/contexts.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/scene/scene_fields.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/config/game_product_manager.h"
#include "foundation/config/loading_config.h"
#include "foundation/input/input_parameters.h"
#include "foundation/registries/prefabs_events_manager.h"
#include "foundation/registries/prefabs_manager.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/registries/timelines_manager.h"
#include "foundation/text/localization_wrapper.h"
#include "town/characters/character_parameters.h"
#include "town/characters/reactions/reaction_manager.h"
#include "town/quests/message_view_fade_view.h"

namespace ember {

void ResourceRoot::OnInject() {
  _contexts->assets.ReplaceResourceRoot(this);
  // Dereferences the asset, so GameProductManagerAsset must be assigned by now, and so must
  // ReactionManagerAsset below.
  _contexts->shared.ReplaceGameProductManager(GameProductManagerAsset->GetGameProductManager());
  _contexts->aI.ReplaceSimulationParameters(SimulationParameters);
  _contexts->input.ReplaceInputParameters(InputParameters);
  _contexts->input.ReplaceCamera(Camera);
  _contexts->characters.ReplaceCharacterParameters(CharacterParameters);
  // The context gets what Create returns, not the asset, and Create is called again at each
  // injection.
  _contexts->playerData.ReplaceReactionManager(ReactionManagerAsset->Create());
  _contexts->input.ReplaceNightManager(NightManager);
}

// The strings are independent of the member names, so renaming a member should leave its string
// alone. Note the small first letter of timelinesManager.
void ResourceRoot::Describe(Fields& fields) {
  InjectableBehavour::Describe(fields);
  fields("Localization", Localization);
  fields("SpriteManager", SpriteManager);
  fields("GameConfig", GameConfig);
  fields("LoadingConfig", LoadingConfig);
  fields("PrefabsManager", PrefabsManager);
  fields("PrefabsEventsManager", PrefabsEventsManager);
  fields("timelinesManager", timelinesManager);
  fields("ReactionManagerAsset", ReactionManagerAsset);
  fields("Camera", Camera);
  fields("GameProductManagerAsset", GameProductManagerAsset);
  fields("NightManager", NightManager);
  fields("InputParameters", InputParameters);
  fields("SimulationParameters", SimulationParameters);
  fields("CharacterParameters", CharacterParameters);
  fields("MessageViewFadeView", MessageViewFadeView);
}

}  // namespace ember
