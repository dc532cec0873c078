/// Plays a bubble's texts and icons in turn: each comes in, stays for its delay and goes out before the next comes in.
/// After the last the bubble goes out by itself once it `IsEnding`, and then raises `Ended`.
///
/// It moves by at most one step in each `StartAnimation`, which its system calls once a frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/streams/subject.h"
#include "town/characters/bubbles/speech_bubble.h"

namespace ember {

class SpeechBubbleScheduler final : public Object {
 public:
  explicit SpeechBubbleScheduler(SpeechBubble& speechBubble) : _speechBubble(speechBubble) {}
  ~SpeechBubbleScheduler() override;

  std::vector<SpeechBubbleInfo> ScheduledClips;
  /// To go out once nothing waits.
  bool IsEnding = false;

  void AddTextToSchedule(std::string text, float delay);
  void AddIconToSchedule(SpriteRef icon, float delay);

  void StartAnimation();
  /// Shows the end of the way out at once and forgets what is on show, without raising `Ended`.
  void Hide();
  /// Completes `Ended` and cancels the step under way.
  void Dispose();

  /// Ticks each time the bubble has gone out.
  Stream Ended() const { return _ending.AsStream(); }
  /// A step is under way.
  bool IsPlaying() const { return _subscription.IsActive(); }
  /// What is on show.
  const std::optional<SpeechBubbleInfo>& Current() const { return _current; }

 private:
  void PlayEnding();
  void PlayHideBetweenClips();
  void PlayNextClip();
  Stream PlayOnDirector(const AssetRef<TimelineAsset>& timeline) const;

  SpeechBubble& _speechBubble;
  std::optional<SpeechBubbleInfo> _current;
  Subject _ending;
  Disposable _subscription;
};

}  // namespace ember
