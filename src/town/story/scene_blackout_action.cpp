/*
 * Turns a quest's post action into a stream that switches the blackout of a named scene through
 * the shared collection, completing as soon as the request is made.
 */
#include "town/story/scene_blackout_action.h"

#include <stdexcept>

#include "ecs/contexts.h"
#include "ecs/contexts/input_context.h"
#include "engine/data/field_types.h"
#include "town/story/scene_blackout_collection.h"

namespace ember {

void SceneBlackoutDescription::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("SceneName", SceneName);
  fields("IsActive", IsActive);
}

Stream SceneBlackoutActionProcessor::Create(QuestsEntity& /*questsEntity*/,
                                            const QuestPostActionDescription* questPostActionDescription) const {
  const auto* description = dynamic_cast<const SceneBlackoutDescription*>(questPostActionDescription);
  // The description is copied into the stream, which may run after the pointer has gone. A null or
  // a description of another type becomes empty and fails on subscription.
  return Stream::Create([&contexts = _contexts, description = description ? std::optional(*description)
                                                                          : std::nullopt](const Observer& observer) {
    if (!description) throw std::invalid_argument("questPostActionDescription");
    const InputContext& input = contexts.input;
    // Without a collection nothing is switched, yet the stream still completes.
    if (input.hasSceneBlackoutCollection() && input.sceneBlackoutCollection().value) {
      input.sceneBlackoutCollection().value->SetBlackoutActive(description->SceneName, description->IsActive);
    }
    observer.Complete();
  });
}

}  // namespace ember
