/*
 * Turns the playing clips of a timeline track into requests for new looks of town objects. The
 * track makes the mixer, and the mixer takes each clip that has weight and asks for its switch
 * unless the object already shows that look. The mixer remembers nothing between calls: the look
 * on show is the only sign that the work is done.
 */
#include "app/town/timelines/replace_scene_object_state_track.h"

#include "app/town/composite_scene_object_manager.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object_helper.h"
#include "app/town/objects/view_instance.h"
#include "ecs/contexts.h"
#include "engine/core/error.h"
#include "engine/data/field_types.h"
#include "foundation/authoring_markers.h"

namespace ember {
namespace {

void SwitchUnlessShown(Contexts& contexts, const ReplaceSceneObjectStateBehaviour& change) {
  const std::shared_ptr<SceneObject> object = contexts.SceneObjectManager.ById(change.SceneObjectId);
  // An id that yields no object is passed over, and the remaining clips still get their turn.
  if (!object) return;
  // Following a view or a look that is gone throws, which ends this moment's switches.
  if (object->View->ViewInstance->Id == change.NewStateId) return;
  // The view is replaced in a later tick, so the test above goes on seeing the old look until
  // then.
  SceneObjectHelper::RestoreViewState(contexts, change.SceneObjectId, change.NewStateId, Effects::None, false);
}

}  // namespace

void ReplaceSceneObjectStateBehaviour::Describe(Fields& fields) {
  fields("SceneObjectId", SceneObjectId, SceneObjectAttribute{});
  fields("NewStateId", NewStateId, PrefabObjectAttribute{});
}

void ReplaceSceneObjectStateClip::Describe(Fields& fields) {
  CustomClip::Describe(fields);
  fields("template", template_);
}

void ReplaceSceneObjectStateMixerBehaviour::Mix(TimelineDirector& /*director*/, std::span<const TrackInput> inputs) {
  Contexts& contexts = Contexts::sharedInstance();
  Guard("switching a town object in a timeline", [&] {
    for (const TrackInput& input : inputs) {
      // Without this test, clips that are not playing at this moment would switch their objects
      // too.
      if (input.weight <= 0) continue;
      // The cast is unchecked and relies on the track holding clips of this one type.
      SwitchUnlessShown(contexts, static_cast<const ReplaceSceneObjectStateClip&>(*input.clip).template_);
    }
  });
}

std::unique_ptr<TrackMixer> ReplaceSceneObjectStateTrack::MakeMixer() const {
  return std::make_unique<ReplaceSceneObjectStateMixerBehaviour>();
}

}  // namespace ember
