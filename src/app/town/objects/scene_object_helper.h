/// Switches town objects from one look to another, makes the building entities, and fills the saved town from them.
/// A look is named by the id of its template in the `PrefabsManager`.
#pragma once

#include <memory>
#include <string>

#include "app/town/objects/building_effect_controller.h"
#include "app/town/objects/scene_object.h"

namespace ember {

class AllBuildingStateData;
class BuildingsEntity;
class Contexts;
class ISceneObjectManager;
class IsoWorld;
class PrefabsManager;
class ViewInstance;
struct BuildingDescriptionCollection;
struct PrefabObject;
struct SceneStateData;

class SceneObjectHelper final {
 public:
  /// The look of an object that is gone.
  static constexpr const char* kEmptyState = "empty_prefab";

  /// Frees the object's cells of the walk grid now, and replaces its view in a later tick: the next, or once an
  /// animated object has vanished.
  static void RestoreViewState(Contexts& contexts, const std::string& sceneObjectId, const std::string& newState,
                               Effects effect, bool useAnimate);
  /// Replaces a building's view at once, for a preview or to take one back.
  static void RestoreViewState(Contexts& contexts, BuildingsEntity& building, const std::string& newState);
  static Ref<ViewInstance> ReplaceViewInstance(ObjectView& objectView, const PrefabObject& prefab);
  static void RestoreBuildingStates(const AllBuildingStateData& states, Contexts& contexts);

  static void FillBuildingContexts(Contexts& contexts, const ISceneObjectManager& sceneObjectManager);

  /// Brings the player's record up to date and returns it. It gets copies of the buildings' states, so that a preview
  /// cannot reach it, and a building whose look is being chosen is saved as it was before.
  static std::shared_ptr<SceneStateData> CreateSceneState(Contexts& contexts);
  /// Ends a choice that was not approved: the building shows again what it showed when the choice began, its own
  /// ruin for a building that was yet to be built. Does nothing when no choice is under way.
  static void RestorePreviousLook(Contexts& contexts, BuildingsEntity& building);
  /// Ends a choice that was approved outside a task, and saves the look at once.
  static void KeepChosenLook(Contexts& contexts, BuildingsEntity& building);

  static bool IsBuilding(const SceneObject& object) { return object.Is(SceneObjectType::Building); }
  static bool IsGarbage(const SceneObject& object) { return object.Is(SceneObjectType::Garbage); }
  static bool IsPoint(const SceneObject& object) { return object.Is(SceneObjectType::Point); }

  static Vec3 SwitchYandZ(Vec3 position) { return {position.x, position.z, position.y}; }
  /// From the ground's axes to the screen's.
  static Quat WorldRotation(const IsoWorld& isoWorld);
  static Quat Rotation(const IsoWorld& isoWorld) { return WorldRotation(isoWorld); }
  static Quat CharacterRotation(const IsoWorld& isoWorld, Vec3 forward);

  // Checks of authored data; they throw at the first mistake.

  static void ValidatePrefabs(const BuildingDescriptionCollection& buildings, PrefabsManager& templates);
  static void ValidateSceneObjects(const BuildingDescriptionCollection& buildings, const ISceneObjectManager& objects);
};

}  // namespace ember
