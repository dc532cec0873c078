/// Plays timelines on its node's tree. What a timeline has moved stays as it is when the director stops or plays
/// another. Disabling the director stops it; one that is told to play while inactive shows the start and waits.
#pragma once

#include <memory>

#include "engine/animation/clips/animation_player.h"
#include "engine/animation/timelines/timeline_asset.h"

namespace ember {

class StateAnimator;

/// What the director does at the end of its timeline.
enum class TimelineWrap {
  /// Stops, unless the timeline itself says that it loops.
  None,
  /// Stays on the last moment and counts as playing.
  Hold,
  Loop,
};

class TimelineDirector final : public AnimationPlayer {
 public:
  TimelineWrap wrap = TimelineWrap::None;
  /// Plays whenever it is enabled.
  bool autoplay = false;

  /// Raised inside `Stop`, and so at the end with `TimelineWrap::None`. Playing anew does not raise it.
  Event<> Stopped;

  const AssetRef<TimelineAsset>& GetTimeline() const { return _timeline.asset; }
  /// Goes to time 0 of that timeline without showing it. An empty reference stops the director.
  void SetTimeline(AssetRef<TimelineAsset> timeline);
  /// Has the timelines' own tracks shown by an animator, as gestures on top of its states and at its speed.
  void SetPerformer(StateAnimator* performer);

  /// From the start, which is shown at once. Does nothing without a timeline.
  void Play();
  void Play(AssetRef<TimelineAsset> timeline);
  void Play(AssetRef<TimelineAsset> timeline, TimelineWrap atEnd);
  /// Also returns the time to 0.
  void Stop();
  bool IsPlaying() const { return _isPlaying; }

  /// In seconds; exactly `Duration` at the end.
  double Time() const { return _time; }
  /// Passes over the signals before that moment.
  void SetTime(double seconds);
  double Duration() const { return _timeline.asset ? _timeline.asset->Duration() : 0; }
  /// Shows the present time, playing or not, without signals.
  void Evaluate();

  /// Also lists the actions "Play" and "Stop".
  void Describe(Fields& fields) override;

 private:
  struct Performance;

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  bool Advance(double seconds) override;

  void PlayOwn() { Play(); }
  /// The performance, which is set up when it is first needed. A step holds on to it while it calls out.
  std::shared_ptr<Performance> Current();
  void Show(Performance& performance, double since);
  void Mix(Performance& performance, double since);
  /// Plays on to a moment of this lap. Returns false when a callback has restarted or stopped the director.
  bool PlayTo(Performance& performance, double time);

  FittedRef<TimelineAsset> _timeline;
  Ref<StateAnimator> _performer;
  std::shared_ptr<Performance> _performance;
  double _time = 0;
  bool _isPlaying = false;
};

}  // namespace ember
