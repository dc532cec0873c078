/*
 * Lists the buildings of the town and the looks offered for each, and passes their fields by name
 * to `Fields`. The collection asset nests the collection, which nests buildings, which nest their
 * options.
 */
#include "app/town/building_description.h"

#include "engine/data/field_types.h"
#include "foundation/authoring_markers.h"

namespace ember {

void BuildingResourceDescription::Describe(Fields& fields) {
  fields("PrefabId", PrefabId, PrefabObjectAttribute{});
  fields("Price", Price);
  fields("IconId", IconId, SpriteObjectAttribute{});
}

// All three entries point to one shared default object, not to three separate ones.
std::vector<std::shared_ptr<const BuildingResourceDescription>> BuildingDescription::EmptyOptions() {
  constexpr std::size_t kUsualCount = 3;
  return {kUsualCount, std::make_shared<const BuildingResourceDescription>()};
}

void BuildingDescription::Describe(Fields& fields) {
  fields("Id", Id, SceneObjectAttribute{});
  fields("Options", Options);
}

std::shared_ptr<const BuildingDescription> BuildingDescriptionCollection::ById(std::string_view id) const {
  for (const std::shared_ptr<const BuildingDescription>& building : Buildings) {
    // Null entries are passed over, and of two buildings with the same id the earlier wins.
    if (building && building->Id == id) return building;
  }
  return nullptr;
}

void BuildingDescriptionCollection::Describe(Fields& fields) { fields("Buildings", Buildings); }

void BuildingDescriptionCollectionAsset::Describe(Fields& fields) {
  fields("BuildingDescriptionCollection", BuildingDescriptionCollection);
}

}  // namespace ember
