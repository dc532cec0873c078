/*
 * Turns a timeline step into a stream that waits out the delay, looks up the director by its id,
 * gives it the asset of that name if there is one, and then lasts as long as the timeline.
 */
#include "town/quests/actions/timeline_actions.h"

#include "app/town/composite_timeline_manager.h"
#include "app/town/timeline_additional.h"
#include "ecs/contexts.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/data/field_types.h"
#include "engine/scene/node.h"
#include "foundation/log.h"
#include "town/quests/playable_extensions.h"
#include "town/quests/quest_helper.h"

namespace ember {

void ShowTimelineAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("TimelineId", TimelineId);
  fields("Delay", Delay);
}

Stream ShowTimelineAsyncDirectorFactory::Create(QuestsEntity& /*questsEntity*/,
                                                const QuestPostActionDescription* questPostActionDescription) const {
  const ShowTimelineAction action = DescriptionAs<ShowTimelineAction>(questPostActionDescription);
  // The empty stream completes at once, so the story goes on with just a warning.
  if (action.TimelineId == QuestHelper::DefaultTimelineId) {
    Log::MessageWarning("TimelineId is equals to default! I think it's mistake");
    return {};
  }
  // The lookup is deferred until the delay is over, so it sees the directors of that moment, and
  // an unknown id fails the step only then.
  return Delay(action.Delay).Then(Stream::Defer([&contexts = _contexts, id = action.TimelineId] {
    const Ref<TimelineDirector> director = contexts.TimelineManager.ById(id);
    if (!director) throw MissingError("The town has no timeline " + id);
    if (const auto* additional = director->GetNode().Get<TimelineAdditional>()) {
      if (AssetRef<TimelineAsset> asset = additional->GetAssetPerName(id)) director->SetTimeline(std::move(asset));
    }
    return PlayableExtensions::AsObservable(director);
  }));
}

}  // namespace ember
