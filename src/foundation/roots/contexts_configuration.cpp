// The short ways from the contexts to what the scene roots hold.
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "foundation/config/props_transform_configuration.h"
#include "foundation/registries/prefabs_events_manager.h"
#include "foundation/registries/prefabs_manager.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/roots/resource_root.h"
#include "town/characters/character_description_collection.h"

namespace ember {

// Gives an empty reference while the context has no resource root or holds a null one, so the
// result must be tested before use. The first check guards the second, which already reads the
// component.
Ref<LocalizationWrapper> Contexts::Localization() const {
  if (!assets.hasResourceRoot() || !assets.resourceRoot().value) return {};
  return assets.resourceRoot().value->Localization;
}

// Checks nothing, unlike Localization: a resource root must be set and its asset assigned before
// the call, as for the two prefab accessors below.
SpriteManagerWrapper& Contexts::SpriteManager() const { return *assets.resourceRoot().value->SpriteManager; }

PrefabsManager& Contexts::PrefabManager() const { return *assets.resourceRoot().value->PrefabsManager; }

PrefabsEventsManager& Contexts::PrefabEventsManager() const {
  return *assets.resourceRoot().value->PrefabsEventsManager;
}

// Goes through the configurable root, a component apart from the resource root, so having one
// doesn't mean that the other is set.
const CharacterDescriptionCollection& Contexts::CharacterDescriptionCollection() const {
  return assets.configurableRoot().value->CharacterDescriptionCollection->CharacterDescriptionCollection;
}

const PropsTransformConfigurationDescription& Contexts::PropsTransformConfiguration() const {
  return assets.configurableRoot().value->PropsConfiguration->PropsTransformConfigurationDescription;
}

}  // namespace ember
