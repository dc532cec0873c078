/*
 * Turns the playback of a timeline into a stream with two ways to end: the director's stop signal,
 * and a poll in late update that finds the time used up. Both complete the same observer.
 */
#include "town/quests/playable_extensions.h"

#include "engine/animation/timelines/timeline_director.h"
#include "engine/scene/game_time.h"
#include "engine/scene/node.h"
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

    Log::MessageDeepFormat("~~~~~ Play: {0}:{1} with {2} at {3}", director->GetNode().name, director->Identity().index,
                           playableAsset.Name(), GameTime::Now());
    const auto finish = [director, observer] {
      if (director) {
        Log::MessageDeepFormat("~~~~~ Time Ended: {0}:{1} with time: {2}", director->GetNode().name,
                               director->Identity().index, GameTime::Now());
        director->Stop();
      }
      observer.Complete();
    };
    director->Stopped.Add(observer.Owner(), [director, observer] {
      if (director) {
        Log::MessageDeepFormat("~~~~~ Playable Ended: {0}:{1} with time: {2}", director->GetNode().name,
                               director->Identity().index, GameTime::Now());
      }
      observer.Complete();
    });
    // The poll also ends when the director is gone, so a chain waiting on it moves on. With a
    // duration of 2.0 it continues at 1.9 and finishes at 2.0.
    Stream::EveryTick(TickPhase::LateUpdate)
        .TakeWhile([director] { return director && director->Time() < director->Duration(); })
        .Subscribe(observer.Owner(), {.onComplete = finish});
    // Playing starts last, when both ways of ending are already being listened for.
    director->Play(playableAsset, TimelineWrap::Hold);
  });
}

// The timeline is picked when this is called, not at subscription; a null director is passed on to
// be logged there.
Stream PlayableExtensions::AsObservable(Ref<TimelineDirector> director) {
  return PlayAsObservable(director, director ? director->GetTimeline() : AssetRef<TimelineAsset>());
}

}  // namespace ember
