/// One entity for each building of the town, tying its id to its options, its views and its saved record. That record
/// is shared with the saved town, so writing its `PrefabId` in place is what gets saved. Emptied when the town ends.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ecs/common_components.h"
#include "engine/entities/component_table.h"

namespace ember {

class IsoObject;
class LocalPoint;
class ViewInstance;
struct BuildingDescription;
struct BuildingStateData;

using LocalPointsById = std::map<std::string, Ref<LocalPoint>>;

// clang-format off
#define EMBER_BUILDINGS_COMPONENTS(ROW, DECLARED)                                     \
  ROW(Plain, Building, building, (std::shared_ptr<const BuildingDescription>, value)) \
  ROW(Plain, BuildingView, buildingView, (Ref<ViewInstance>, value))                  \
  ROW(Plain, IsoObject, isoObject, (Ref<IsoObject>, value))                           \
  ROW(Plain, LocalPointCache, localPointCache, (LocalPointsById, value))              \
  DECLARED(Plain, ObjectView, objectView, (Ref<ObjectView>, value))                   \
  ROW(Plain, PreviousState, previousState, (std::string, PrefabId))                   \
  ROW(Flag, SkipSave)                                                                 \
  ROW(Plain, StateData, stateData, (std::shared_ptr<BuildingStateData>, value))       \
  DECLARED(Plain, Id, id, (std::string, value))                                       \
  ROW(Flag, Click)
// clang-format on

EMBER_DECLARE_COMPONENTS(Buildings, EMBER_BUILDINGS_COMPONENTS)

class BuildingsContext final : public BuildingsContextBase {
 public:
  BuildingsContext();

  Ref<BuildingsEntity> GetEntityWithId(std::string_view id) const;
};

}  // namespace ember
