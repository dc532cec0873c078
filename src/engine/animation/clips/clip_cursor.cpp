/*
 * Keeps a position in a clip and hands out the events it has passed, one per `TakeEvent`. Time
 * runs on across laps, and `_eventLapStart` with `_nextEvent` places the next event on that same
 * scale.
 */
#include "engine/animation/clips/clip_cursor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/clips/animation_clip.h"

namespace ember {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

}  // namespace

ClipCursor::ClipCursor(const AnimationClip& clip, bool loops)
    : _clip(&clip), _end(clip.Length()), _hasEvents(!clip.Events().empty()) {
  // A clip shorter than a tick does not loop, which also keeps a length of 0 out of the divisions
  // by `_lapSeconds`.
  if (!loops || clip.Length() < kTickSeconds) return;
  _lapSeconds = clip.Length();
  _end = kNever;
}

float ClipCursor::TimeInLap() const {
  if (_lapSeconds == 0) return static_cast<float>(_time);
  const double within = std::fmod(_time, _lapSeconds);
  // At the end of the last lap `fmod` gives 0, which would show the first picture instead of the
  // last.
  return static_cast<float>(HasEnded() && HasElapsed(0, within) ? _lapSeconds : within);
}

void ClipCursor::JumpTo(double time) {
  MoveTo(time);
  // With laps of 2 seconds, a jump to 5 gives 4. Earlier events are then skipped, but one exactly
  // at the new time is still due.
  _eventLapStart = _lapSeconds > 0 ? _time - std::fmod(_time, _lapSeconds) : 0;
  _nextEvent = 0;
  while (!HasElapsed(NextEventTime(), _time)) PassEvent();
}

void ClipCursor::EndAfterThisLap() {
  // With laps of 2 seconds, the end is 6 both at 5 and at exactly 4. A second call does not move
  // it.
  if (_lapSeconds > 0 && _end == kNever) _end = (std::floor(_time / _lapSeconds) + 1) * _lapSeconds;
}

const ClipEvent* ClipCursor::TakeEvent() { return HasElapsed(_time, NextEventTime()) ? &PassEvent() : nullptr; }

double ClipCursor::NextEventTime() const {
  const bool isPastLastLap = _lapSeconds > 0 && HasElapsed(_eventLapStart, _end);
  if (!_clip || isPastLastLap || _nextEvent == _clip->Events().size()) return kNever;
  return _eventLapStart + _clip->Events()[_nextEvent].time;
}

const ClipEvent& ClipCursor::PassEvent() {
  const ClipEvent& event = _clip->Events()[_nextEvent++];
  // Without laps `_nextEvent` stays at the size, which `NextEventTime` takes for never.
  if (_lapSeconds > 0 && _nextEvent == _clip->Events().size()) {
    _nextEvent = 0;
    _eventLapStart += _lapSeconds;
  }
  return event;
}

}  // namespace ember
