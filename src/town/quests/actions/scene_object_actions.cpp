/*
 * Steps that change, animate or spawn things in the town, with objects found by their scene id.
 * Changing a look is done at once through `SceneObjectHelper`; playing a timeline and spawning a
 * template are streams that resolve their ids on subscription, so they see looks changed by
 * earlier steps. An unknown object there throws `MissingError` instead of being passed over.
 */
#include "town/quests/actions/scene_object_actions.h"

#include "app/town/composite_scene_object_manager.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object.h"
#include "app/town/objects/scene_object_helper.h"
#include "app/town/objects/view_instance.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/data/field_types.h"
#include "engine/iso/iso_world.h"
#include "engine/scene/node.h"
#include "foundation/authoring_markers.h"
#include "foundation/registries/prefabs_manager.h"
#include "foundation/registries/timelines_manager.h"
#include "foundation/roots/resource_root.h"
#include "town/quests/playable_extensions.h"

namespace ember {
namespace {

// An object that exists but has no view is treated like an unknown id, so callers always get a
// live view.
ObjectView& ViewOf(const Contexts& contexts, const std::string& sceneObjectId) {
  const std::shared_ptr<SceneObject> object = contexts.SceneObjectManager.ById(sceneObjectId);
  if (!object || !object->View) throw MissingError("Scene have no object with id: " + sceneObjectId);
  return *object->View;
}

}  // namespace

void ChangeSceneObjectStateAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("SceneObjectId", SceneObjectId, SceneObjectAttribute{});
  fields("PrefabId", PrefabId);
  fields("Effect", Effect);
}

void PlayAnimationAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("SceneObjectId", SceneObjectId, SceneObjectAttribute{});
  fields("AnimationId", AnimationId);
  fields("Disable", Disable);
}

void SpawnPrefabAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("PrefabId", PrefabId, PrefabObjectAttribute{});
  fields("DestroyTime", DestroyTime);
  fields("PositionObjectId", PositionObjectId, SceneObjectAttribute{});
  fields("RotateToWorld", RotateToWorld);
}

void ChangeSceneObjectStateDirectorFactory::Apply(const QuestPostActionDescription* questPostActionDescription) const {
  const auto& action = DescriptionAs<ChangeSceneObjectStateAction>(questPostActionDescription);
  // No view is looked up here: the ids go straight to the helper.
  SceneObjectHelper::RestoreViewState(_contexts, action.SceneObjectId, action.PrefabId, action.Effect, true);
}

Stream PlayAnimationAsyncDirectorFactory::Create(QuestsEntity& /*questsEntity*/,
                                                 const QuestPostActionDescription* questPostActionDescription) const {
  const PlayAnimationAction action = DescriptionAs<PlayAnimationAction>(questPostActionDescription);
  return Stream::Defer([&contexts = _contexts, action] {
    ObjectView& object = ViewOf(contexts, action.SceneObjectId);
    // The look in place may be a separate instance under the view; the view's own node serves when
    // there is none.
    Node& look = object.ViewInstance ? object.ViewInstance->GetNode() : object.GetNode();
    // Searches inactive nodes as well, since a director may rest switched off until its animation
    // is wanted. That is why its node is activated before playing.
    TimelineDirector* director = look.GetInChildren<TimelineDirector>(Among::All);
    if (!director) throw MissingError("The look of " + action.SceneObjectId + " has no timeline director");
    director->GetNode().SetActive(true);
    const auto& timeline = contexts.assets.resourceRoot().value->timelinesManager->ById(action.AnimationId);
    // The look can be replaced or destroyed while the timeline plays, so the last step tests this
    // handle first.
    const Ref<Node> shown = look;
    return PlayableExtensions::PlayAsObservable(*director, timeline.PlayableAsset)
        .Then(Stream::Do([shown, hide = action.Disable] {
          // Sets the state either way: `Disable` true hides the look, false makes sure that it is
          // shown, even if it was inactive before. It runs only after the timeline has completed,
          // not when the step is given up.
          if (shown) shown->SetActive(!hide);
        }));
  });
}

Stream SpawnPrefabAsyncDirectorFactory::Create(QuestsEntity& /*questsEntity*/,
                                               const QuestPostActionDescription* questPostActionDescription) const {
  const SpawnPrefabAction action = DescriptionAs<SpawnPrefabAction>(questPostActionDescription);
  return Stream::Defer([&contexts = _contexts, action] {
    const PrefabObject& prefab = contexts.PrefabManager().ById(action.PrefabId);
    if (!prefab.GameObject) throw MissingError("There is no template " + action.PrefabId);
    const Node& place = ViewOf(contexts, action.PositionObjectId).GetNode();
    // A sibling of the place and not its child, so hiding or moving that object afterwards does
    // not carry the spawned one along.
    Node& spawned = prefab.GameObject->Instantiate(place.Parent());
    // Takes over x and y but drops the depth: a place at (3, 4, 7) puts the object at (3, 4, 0).
    spawned.SetPosition({place.Position().x, place.Position().y, 0});
    const IsoWorld* world = place.GetInParents<IsoWorld>();
    // The world's rotation needs both the flag and an `IsoWorld` above the place; lacking either,
    // the fixed rotation is used.
    spawned.SetRotation(action.RotateToWorld && world ? SceneObjectHelper::WorldRotation(*world) : Quat(1, 0, 0, 0));
    // The object may be destroyed by something else before the delay is over, hence a handle that
    // can be tested. With `DestroyTime` 2 it lives for two seconds, and the step lasts just as
    // long.
    const Ref<Node> held = spawned;
    // Given up early, the step takes its object away all the same.
    return Delay(action.DestroyTime).Finally([held] {
      if (held) held->Destroy();
    });
  });
}

}  // namespace ember
