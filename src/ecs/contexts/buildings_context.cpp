/*
 * Defines the Buildings components and indexes them by id, so that a building is found by key
 * without a search.
 */
#include "ecs/contexts/buildings_context.h"

namespace ember {

EMBER_DEFINE_COMPONENTS(Buildings, EMBER_BUILDINGS_COMPONENTS)

BuildingsContext::BuildingsContext() { AddPrimaryIndex<IdComponent>(BuildingsComponentsLookup::Id); }

Ref<BuildingsEntity> BuildingsContext::GetEntityWithId(std::string_view id) const {
  return FindByKey(BuildingsComponentsLookup::Id, id);
}

}  // namespace ember
