/*
 * Edits and describes the saved town, keeping at most one state for a building added through `Add`
 * and one entry for garbage hidden through `Hide`.
 */
#include "persistence/records/scene_state_data.h"

#include <algorithm>

#include "engine/data/field_types.h"

namespace ember {

void BuildingStateData::Describe(Fields& fields) {
  fields("BuildingId", BuildingId);
  fields("PrefabId", PrefabId);
}

void AllBuildingStateData::Add(std::shared_ptr<BuildingStateData> state) {
  if (!state) throw MissingError("The building has no state");
  // Has to come before the move below, since it reads the id through `state`. Adding an object
  // that is already listed just moves it to the end, as `state` keeps it alive.
  std::erase_if(Values, [&](const auto& other) { return other->BuildingId == state->BuildingId; });
  Values.push_back(std::move(state));
}

void AllBuildingStateData::Describe(Fields& fields) { fields("Values", Values); }

void GarbageStateData::Describe(Fields& fields) { fields("GarbageSceneObjectId", GarbageSceneObjectId); }

bool AllGarbageStateData::HasId(std::string_view sceneObjectId) const {
  return std::ranges::find(_values, sceneObjectId, &GarbageStateData::GarbageSceneObjectId) != _values.end();
}

void AllGarbageStateData::Hide(const std::string& sceneObjectId) {
  if (!HasId(sceneObjectId)) _values.push_back({sceneObjectId});
}

void AllGarbageStateData::Describe(Fields& fields) { fields("_values", _values); }

void SceneStateData::MigrateBuildings() {
  for (const auto& building : Buildings) {
    // Relies on the list having no null entries. The shared object is changed in place, so its
    // other holders see the corrected id too.
    if (building->BuildingId == "Marla_Weeds ") building->BuildingId = "Marla_Weeds";
  }
}

void SceneStateData::Describe(Fields& fields) {
  fields("Buildings", Buildings);
  fields("AllGarbageStateData", AllGarbageStateData);
  fields("OpenedScene", OpenedScene);
  fields("ActiveScene", ActiveScene);
}

}  // namespace ember
