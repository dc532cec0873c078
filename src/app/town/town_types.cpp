#include "app/town/town_types.h"

#include "app/town/building_description.h"
#include "app/town/night_manager.h"
#include "app/town/view_instance.h"

namespace ember {

void RegisterTownTypes(TypeRegistry& types) {
  types.Add<BuildingDescriptionCollectionAsset, NightManager, ViewInstance>();
}

}  // namespace ember
