/*
 * Steps a speech bubble through its queue, with the stream held in `_subscription` as the one step
 * under way. Once a step completes, the next `StartAnimation` picks another from `ScheduledClips`,
 * `_current` and `IsEnding`. Two queued clips thus run as show, hide, show, and a last hide that
 * raises `Ended`.
 */
#include "town/characters/bubbles/speech_bubble_scheduler.h"

#include "engine/animation/timelines/timeline_director.h"
#include "foundation/log.h"
#include "town/quests/playable_extensions.h"

namespace ember {

SpeechBubbleScheduler::~SpeechBubbleScheduler() { Dispose(); }

void SpeechBubbleScheduler::AddTextToSchedule(std::string text, float delay) {
  ScheduledClips.push_back({.Text = std::move(text), .Icon = {}, .Delay = delay});
}

void SpeechBubbleScheduler::AddIconToSchedule(SpriteRef icon, float delay) {
  ScheduledClips.push_back({.Text = {}, .Icon = icon, .Delay = delay});
}

// A waiting clip outranks the ending: one added while the last is still on show turns the way out
// into a hide between clips, and `Ended` is not raised for it.
void SpeechBubbleScheduler::StartAnimation() {
  if (IsPlaying()) return;
  if (ScheduledClips.empty()) {
    if (IsEnding) PlayEnding();
  } else if (_current) {
    PlayHideBetweenClips();
  } else {
    PlayNextClip();
  }
}

void SpeechBubbleScheduler::PlayEnding() {
  Log::Message("Start ending");
  _subscription = PlayOnDirector(_speechBubble.HideAnimation).Subscribe(this, {.onComplete = [this] {
                                                                          // The state is cleared before the tick, so that a
                                                                          // listener finds `Current` empty. Were `IsEnding`
                                                                          // left set, the ending would play again as long as
                                                                          // the queue stayed empty.
                                                                          IsEnding = false;
                                                                          _current.reset();
                                                                          _ending.Next();
                                                                        }});
}

void SpeechBubbleScheduler::PlayHideBetweenClips() {
  Log::Message("Start play hide");
  _subscription =
      PlayOnDirector(_speechBubble.HideAnimation).Subscribe(this, {.onComplete = [this] { _current.reset(); }});
}

void SpeechBubbleScheduler::PlayNextClip() {
  _current = std::move(ScheduledClips.front());
  ScheduledClips.erase(ScheduledClips.begin());
  Log::MessageFormat("Start play clip: {0}|{1}", _current->Text, _current->Icon.Name());
  _speechBubble.SetUpBubble(*_current);
  // The step spans the show animation and the delay, so `IsPlaying` holds back the next step until
  // the clip has been read: a 0.5 s animation with a delay of 2 takes 2.5 s.
  _subscription = PlayOnDirector(_speechBubble.ShowAnimation)
                      .Then(Stream::Timer(_current->Delay))
                      .Subscribe(this, {.onComplete = [this] { IsEnding = true; }});
}

Stream SpeechBubbleScheduler::PlayOnDirector(const AssetRef<TimelineAsset>& timeline) const {
  return PlayableExtensions::PlayAsObservable(_speechBubble.Director, timeline);
}

void SpeechBubbleScheduler::Hide() {
  // Cancelled first, so that a running step cannot complete later and set `IsEnding` or raise
  // `Ended`.
  _subscription.Dispose();
  _current.reset();
  IsEnding = false;
  TimelineDirector* director = _speechBubble.Director.Get();
  if (!director || !_speechBubble.HideAnimation) return;
  // Jumps to the last moment of the way out and applies that pose at once instead of playing it.
  director->SetTimeline(_speechBubble.HideAnimation);
  director->SetTime(director->Duration());
  director->Evaluate();
}

void SpeechBubbleScheduler::Dispose() {
  _ending.Complete();
  _subscription.Dispose();
}

}  // namespace ember
