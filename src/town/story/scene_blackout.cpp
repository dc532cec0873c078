/*
 * Covers a location scene and lets others lay or lift the cover, animated or at once. On start it
 * enters itself in the collection held by the input context, through which it can then be reached.
 */
#include "town/story/scene_blackout.h"

#include "ecs/contexts.h"
#include "ecs/contexts/input_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/data/field_types.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "foundation/log.h"
#include "town/story/scene_blackout_collection.h"

namespace ember {

void SceneBlackout::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("ONTimeline", ONTimeline);
  fields("OFFTimeline", OFFTimeline);
  fields("PlayableDirector", PlayableDirector);
}

std::string SceneBlackout::SceneName() const {
  const Scene* scene = GetNode().GetScene();
  return scene ? scene->Name() : std::string();
}

void SceneBlackout::OnStart() {
  const InputContext& input = Contexts::sharedInstance().input;
  // The collection has to be in place before the cover starts; otherwise it only logs a warning
  // and stays unregistered.
  if (!input.hasSceneBlackoutCollection() || !input.sceneBlackoutCollection().value) {
    Log::MessageWarning("No blackout collection for the scene " + SceneName());
    return;
  }
  input.sceneBlackoutCollection().value->Add(*this);
}

void SceneBlackout::SetActive(bool isActive) {
  // A cover that was lifted at once rests inactive; it has to be there to be laid again.
  GetNode().SetActive(true);
  // Hold keeps the timeline's last frame, so the cover stays laid or lifted after the animation
  // ends.
  if (PlayableDirector) PlayableDirector->Play(isActive ? ONTimeline : OFFTimeline, TimelineWrap::Hold);
}

void SceneBlackout::SetActiveWithoutAnimation(bool isActive) { GetNode().SetActive(isActive); }

}  // namespace ember
