#include "town/quests/playable_extensions.h"

#include "engine/animation/timelines/timeline_director.h"
#include "foundation/log.h"

namespace ember {

Stream PlayableExtensions::PlayAsObservable(Ref<TimelineDirector> director, AssetRef<TimelineAsset> playableAsset) {
  if (!director || !playableAsset) {
    Log::MessageError(director ? "PlayableAsset is null" : "Playable is null");
    return {};
  }
  return Stream::Create([director, playableAsset](const Observer& observer) {
    // It may have gone while earlier steps of a chain were running.
    if (!director) return observer.Complete();

    const auto finish = [director, observer] {
      if (director) director->Stop();
      observer.Complete();
    };
    director->Stopped.Add(observer.Owner(), [observer] { observer.Complete(); });
    Stream::EveryTick(TickPhase::LateUpdate)
        .TakeWhile([director] { return director && director->Time() < director->Duration(); })
        .Subscribe(observer.Owner(), {.onComplete = finish});
    director->Play(playableAsset, TimelineWrap::Hold);
  });
}

Stream PlayableExtensions::AsObservable(Ref<TimelineDirector> director) {
  return PlayAsObservable(director, director ? director->GetTimeline() : AssetRef<TimelineAsset>());
}

}  // namespace ember
