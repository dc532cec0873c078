/*
 * Ties together the buildings' entities, their views in the scene and their saved states.
 * `FillBuildingContexts` makes the entities; later changes of look go through
 * `ReplaceViewInstance` and are noted in the entity's view and `stateData`, from which
 * `CreateSceneState` fills the player's saved town. A change by object id clears the grid, waits
 * on a timer and then applies the new look; a change by entity acts at once and leaves the grid
 * alone. While a look is on trial, the entity's previous state holds the one to return to, until
 * `RestorePreviousLook` or `KeepChosenLook` removes it.
 */
#include "app/town/objects/scene_object_helper.h"

#include "app/town/building_description.h"
#include "app/town/composite_scene_object_manager.h"
#include "app/town/objects/object_click_view.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/view_instance.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/buildings_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/engine_log.h"
#include "engine/iso/iso_object.h"
#include "engine/iso/iso_world.h"
#include "engine/streams/stream.h"
#include "foundation/log.h"
#include "foundation/registries/prefabs_manager.h"
#include "foundation/roots/configurable_root.h"
#include "persistence/records/scene_state_data.h"
#include "town/characters/paths/grid_data_collection.h"

namespace ember {
namespace {

/// A change of look that waits for its turn.
struct PendingSwitch {
  // Held by value, because the callback can run after the caller's strings are gone.
  std::string objectId;
  std::string state;
  PrefabObject prefab;
  Ref<ObjectView> objectView;
  Effects effect;
  bool useAnimate;
};

// Called with `isClear` true while the old view still stands and with false once the new one is in
// place. Without placements, or before there is a grid, it does nothing.
void UpdateGridUnder(Contexts& contexts, const Node& node, bool isClear) {
  const std::vector<IsoObject*> placements = node.GetAllInChildren<IsoObject>();
  if (placements.empty() || !contexts.input.hasGridDataCollection()) return;
  contexts.input.gridDataCollection().value->UpdateGrid(placements, isClear);
}

// The controllers are returned so that `Dismiss` can move them out of the leaving view; for `None`
// the list is empty and nothing is moved.
std::vector<BuildingEffectController*> PlayEffects(const ViewInstance& view, Effects effect) {
  if (effect == Effects::None) return {};
  auto controllers = view.GetNode().GetAllInChildren<BuildingEffectController>();
  for (const BuildingEffectController* controller : controllers) controller->PlayEffect(effect);
  return controllers;
}

/// Returns how long the view needs to go.
float Dismiss(ObjectView& objectView, Effects effect, bool useAnimate) {
  // The puff lasts longer than the view.
  for (BuildingEffectController* controller : PlayEffects(*objectView.ViewInstance, effect)) {
    controller->GetNode().SetParent(&objectView.GetNode());
  }
  return useAnimate ? objectView.ViewInstance->Animate() : 0;
}

void Apply(Contexts& contexts, const PendingSwitch& change) {
  const Ref<ViewInstance> view = SceneObjectHelper::ReplaceViewInstance(*change.objectView, change.prefab);
  // For the empty state the animation and the effect belonged to the view that left and were
  // started in `Dismiss`, so they are not run again here.
  if (change.state != SceneObjectHelper::kEmptyState) {
    if (change.useAnimate) view->Animate();
    PlayEffects(*view, change.effect);
  }
  UpdateGridUnder(contexts, view->GetNode(), false);
  // A scene object without a building entity still changes its view; there is just no state to
  // note.
  if (const Ref<BuildingsEntity> building = contexts.buildings.GetEntityWithId(change.objectId)) {
    building->ReplaceBuildingView(view);
    building->stateData().value->PrefabId = change.state;
  }
}

void CreateBuilding(Contexts& contexts, const SceneObject& object,
                    std::shared_ptr<const BuildingDescription> description) {
  // What can fail comes first, so that no half-made entity is left.
  ObjectView& objectView = *object.View;
  // Has to come before the next line, which reads the id of the view that this finds.
  objectView.Gather();
  auto state = std::make_shared<BuildingStateData>(BuildingStateData{object.Id, objectView.ViewInstance->Id});
  // `FillBuildingContexts` catches this, logs it and goes on with the next object.
  if (contexts.buildings.GetEntityWithId(object.Id)) throw EngineError("another building has this id");

  BuildingsEntity& building = contexts.buildings.CreateEntity();
  building.AddBuilding(std::move(description));
  building.AddStateData(std::move(state));
  building.AddId(object.Id);
  building.AddBuildingView(objectView.ViewInstance);
  building.AddObjectView(objectView);

  Node& node = objectView.GetNode();
  if (!node.Get<BuildingEntityLink>()) node.Add<BuildingEntityLink>();
  // The link must be on the node and hold its entity before the triggers are initialised: each
  // looks for it among its parents and reaches the building only through it.
  node.Require<BuildingEntityLink>().Entity = building;
  for (ObjectClickView* trigger : node.GetAllInChildren<ObjectClickView>(Among::All)) trigger->Init(building);
}

// A previous state alone is not enough: a panel must also refer to this very building.
bool IsBeingChosen(Contexts& contexts, const BuildingsEntity& building) {
  if (!building.hasPreviousState()) return false;
  for (const GameUIEntity& panel : contexts.gameUI.Group(GameUIMatcher::BuildingReference()).Entities()) {
    if (panel.buildingReference().value.Get() == &building) return true;
  }
  return false;
}

void SaveBuilding(Contexts& contexts, const BuildingsEntity& building, AllBuildingStateData& saved) {
  if (building.isSkipSave() || !building.hasBuildingView() || !building.buildingView().value) return;

  // A copy, so that putting the previous look into it for the save leaves the entity's own state
  // as it is.
  BuildingStateData state = *building.stateData().value;
  std::string viewId = building.buildingView().value->Id;
  // With look B on trial over look A, the view's id is B, but A goes into both the check below and
  // the saved state.
  if (IsBeingChosen(contexts, building)) viewId = state.PrefabId = building.previousState().PrefabId;
  // Checked after the swap above, so a building whose look is tried for the first time, over the
  // default one, is not saved either.
  if (viewId == ViewInstance::kDefaultId) return;
  Log::MessageFormat("Save state of {0} to {1} and state {2}", state.BuildingId, viewId, state);
  saved.Add(std::make_shared<BuildingStateData>(std::move(state)));
}

}  // namespace

void SceneObjectHelper::RestoreViewState(Contexts& contexts, const std::string& sceneObjectId,
                                         const std::string& newState, Effects effect, bool useAnimate) {
  Log::Message("RestoreViewState: " + sceneObjectId + " state: " + newState);
  const std::shared_ptr<SceneObject> object = contexts.SceneObjectManager.ById(sceneObjectId);
  if (!object) Log::MessageError("No scene object for " + sceneObjectId);

  EngineLog::Message("Restore object view: " + sceneObjectId);
  if (!object) return EngineLog::Error("Restore object view is null: " + sceneObjectId);
  if (!object->View) return EngineLog::Error("Restore object view node is null: " + sceneObjectId);
  ObjectView& objectView = *object->View;
  if (!objectView.ViewInstance) return EngineLog::Error("Restore object view instance is null: " + sceneObjectId);

  // Must run before the switch, while the old view's placements are still below the node.
  UpdateGridUnder(contexts, objectView.GetNode(), true);
  // Only a change to the empty state waits, for as long as the old view's animation takes; any
  // other gets a timer of 0.
  const float wait = newState == kEmptyState ? Dismiss(objectView, effect, useAnimate) : 0;
  const PendingSwitch change{sceneObjectId, newState, contexts.PrefabManager().ById(newState),
                             objectView,    effect,   useAnimate};
  Stream::Timer(wait).Subscribe(&contexts, {.onComplete = [&contexts, change] {
    try {
      Apply(contexts, change);
    } catch (const std::exception& error) {
      EngineLog::Error(fmt::format("Don`t worry. possible reset exception: {}", error.what()));
    }
  }});
}

void SceneObjectHelper::RestoreViewState(Contexts& contexts, BuildingsEntity& building, const std::string& newState) {
  Log::Message("RestoreViewState: " + newState);
  const PrefabObject& prefab = contexts.PrefabManager().ById(newState);
  if (building.hasObjectView() && building.objectView().value) {
    building.ReplaceBuildingView(ReplaceViewInstance(*building.objectView().value, prefab));
  } else {
    Log::MessageError("No objectView for object: " + building.id().value);
  }
  building.stateData().value->PrefabId = newState;
}

Ref<ViewInstance> SceneObjectHelper::ReplaceViewInstance(ObjectView& objectView, const PrefabObject& prefab) {
  const Node& model = *prefab.GameObject;
  if (objectView.ViewInstance) {
    // The old view lingers until the end of the tick, and must not be found meanwhile.
    Node& old = objectView.ViewInstance->GetNode();
    old.SetActive(false);
    old.Destroy();
    // The old view's points are still alive at this moment, so `RemoveNullPoints` would keep them;
    // they are picked out by their place in the tree instead.
    std::erase_if(objectView.Points, [&](const auto& point) { return point && point->GetNode().IsInside(old); });
  }
  objectView.RemoveNullPoints();

  Node& node = model.Instantiate(objectView.Root ? objectView.Root.Get() : &objectView.GetNode());
  node.SetActive(true);
  if (auto* view = node.GetInChildren<ViewInstance>()) {
    // `SaveBuilding` reads this id to tell a default look from one to be saved.
    view->Id = prefab.Id;
    view->CheckInit();
    objectView.ViewInstance = view;
  }
  objectView.RefreshPoints();
  return objectView.ViewInstance;
}

void SceneObjectHelper::RestoreBuildingStates(const AllBuildingStateData& states, Contexts& contexts) {
  Log::Message("RestoreBuildingStates");
  // With no animation the wait is 0 even for an empty state. The entities must exist by the time a
  // change is applied, or only the view changes and `stateData` misses it.
  for (const auto& state : states) RestoreViewState(contexts, state->BuildingId, state->PrefabId, Effects::None, false);
}

void SceneObjectHelper::FillBuildingContexts(Contexts& contexts, const ISceneObjectManager& sceneObjectManager) {
  const BuildingDescriptionCollection& descriptions =
      contexts.assets.configurableRoot().value->BuildingDescriptionCollection->BuildingDescriptionCollection;
  for (const auto& object : sceneObjectManager.All()) {
    // The guard is inside the loop, so that one building that fails does not keep the others from
    // being made.
    try {
      if (IsBuilding(*object)) CreateBuilding(contexts, *object, descriptions.ById(object->Id));
    } catch (const std::exception& error) {
      EngineLog::Error(fmt::format("Can't init for id: {} {}", object->Id, error.what()));
    }
  }
}

std::shared_ptr<SceneStateData> SceneObjectHelper::CreateSceneState(Contexts& contexts) {
  const PlayerDataContext& player = contexts.playerData;
  // The player's own state object is filled in place, not a fresh one, so buildings that
  // `SaveBuilding` passes over keep the entries they already had.
  std::shared_ptr<SceneStateData> state = player.sceneStateData().value;
  if (!state) throw MissingError("The player has no town");

  const auto buildings = contexts.buildings.Entities();
  Log::MessageFormat("Start save scene state: {0}", buildings.Count());
  for (const BuildingsEntity& building : buildings) SaveBuilding(contexts, building, state->Buildings);
  if (player.hasActiveScene()) state->ActiveScene = player.activeScene().value;
  if (player.hasOpenedScene() && player.openedScene().value) state->OpenedScene = player.openedScene().value;
  return state;
}

void SceneObjectHelper::RestorePreviousLook(Contexts& contexts, BuildingsEntity& building) {
  if (!building.hasPreviousState()) return;
  const std::string& previous = building.previousState().PrefabId;
  // The default look is asked for under the building's own id: for a building "mill" whose
  // previous look is the default, the prefab "mill" is restored.
  RestoreViewState(contexts, building, previous == ViewInstance::kDefaultId ? building.id().value : previous);
  // Removed last, since `previous` may refer into this component.
  building.RemovePreviousState();
}

// Both marks go before the save. With the skip mark still set, `SaveBuilding` would pass over the
// building; with the previous state and an open panel, it would write the old look.
void SceneObjectHelper::KeepChosenLook(Contexts& contexts, BuildingsEntity& building) {
  if (building.hasPreviousState()) building.RemovePreviousState();
  building.SetSkipSave(false);
  contexts.playerData.Save(DataTypes::Objects);
}

Quat SceneObjectHelper::WorldRotation(const IsoWorld& /*isoWorld*/) {
  // The right factor acts first: the turn about y, then the tilt about x by half the tile angle.
  return FromEuler({-IsoWorld::kTileAngle / 2, 0, 0}) * FromEuler({0, -IsoWorld::kTileAngle, 0});
}

Quat SceneObjectHelper::CharacterRotation(const IsoWorld& isoWorld, Vec3 forward) {
  // The length of `forward` does not matter. Along z both angles are 0, along x the yaw is 90
  // degrees, and (0, 1, 1) gives a pitch of -45; a zero vector also gives 0 for both.
  const float pitch = std::atan2(-forward.y, std::hypot(forward.x, forward.z));
  const float yaw = std::atan2(forward.x, forward.z);
  return WorldRotation(isoWorld) * FromEuler(glm::degrees(Vec3(pitch, yaw, 0)));
}

void SceneObjectHelper::ValidatePrefabs(const BuildingDescriptionCollection& buildings, PrefabsManager& templates) {
  for (const auto& building : buildings.Buildings) {
    for (const auto& option : building->Options) {
      const PrefabObject& prefab = templates.ById(option->PrefabId);
      // Compared by address: an option passes only if its template is not the shared `Dummy`
      // itself and has a game object. The first that fails ends the check with an exception.
      if (&prefab != &templates.Dummy && prefab.GameObject) continue;
      throw DataError(fmt::format("Building {} has no template {}", building->Id, option->PrefabId));
    }
  }
}

// Throws at the first building whose scene object has no view, so a normal return means that each
// one has a view.
void SceneObjectHelper::ValidateSceneObjects(const BuildingDescriptionCollection& buildings,
                                             const ISceneObjectManager& objects) {
  for (const auto& building : buildings.Buildings) {
    if (objects.ById(building->Id)->View) continue;
    throw DataError(fmt::format("Building with id {} in scene is NULL", building->Id));
  }
}

}  // namespace ember
