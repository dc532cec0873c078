/// A place in a clip that is being played, and which of its events have been passed.
#pragma once

#include <algorithm>
#include <cstddef>

#include "engine/core/ref.h"
#include "engine/scene/game_time.h"

namespace ember {

class AnimationClip;
struct ClipEvent;

class ClipCursor final {
 public:
  /// Has no clip, and has ended.
  ClipCursor() = default;
  /// Plays the clip once, or round and round.
  ClipCursor(const AnimationClip& clip, bool loops);

  const AnimationClip* GetClip() const { return _clip.Get(); }
  /// Counts on through the laps.
  double Time() const { return _time; }
  float TimeInLap() const;
  bool HasEnded() const { return !_clip || HasElapsed(_time, _end); }
  /// False only where no event can ever become due.
  bool MayHaveEvents() const { return _hasEvents; }

  /// The events on the way become due.
  void MoveTo(double time) { _time = HasElapsed(time, _end) ? _end : std::max(time, 0.0); }
  /// Passes over the events before `time`.
  void JumpTo(double time);
  void EndAt(double time) { _end = time; }
  void EndAfterThisLap();

  /// The next event that is due, or null.
  const ClipEvent* TakeEvent();

 private:
  double NextEventTime() const;
  const ClipEvent& PassEvent();

  Ref<const AnimationClip> _clip;
  /// 0 when it does not loop.
  double _lapSeconds = 0;
  double _time = 0;
  double _end = 0;
  double _eventLapStart = 0;
  std::size_t _nextEvent = 0;
  bool _hasEvents = false;
};

}  // namespace ember
