/*
 * Moves tweens through delay, loops and end, and does the same for sequences, which are tweens
 * that move others. The runner ticks each tween; Tick calls Drive, Drive calls MoveTo, and that
 * shows the loops. A part of a sequence is moved by the sequence alone, with the pass of whoever
 * drives it. Since a callback may kill or turn a tween at any point, each change of course raises
 * the epoch, and a pass that is cut stops. Dead tweens stay in the runner's list until its next
 * tick clears them out.
 */
#include "engine/animation/tweens/running_tween.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/error.h"
#include "engine/scene/game_time.h"

namespace ember {
namespace {

// Less than any delay from 0 up, so that MoveTo rewinds even a tween without delay. Time 0 would
// count as its first moment.
constexpr double kBeforeStart = -1;

void CallBack(const std::vector<RunningTween::OwnedCallback>& callbacks) {
  // Those that were there at the start. A callback may add another, which can move the list, so each runs from a copy
  // of its own.
  const std::size_t count = callbacks.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!Object::Find(callbacks[i].owner)) continue;
    const Tween::Callback callback = callbacks[i].callback;
    Guard("a tween's callback", callback);
  }
}

}  // namespace

RunningTween::RunningTween(const Object& target, double loopSeconds)
    : _loopSeconds(loopSeconds > 0 ? loopSeconds : 0), _target(target.Identity()), _startFrame(GameTime::Frame()) {}

bool RunningTween::IsPlaying() const {
  if (!HasTarget()) return false;
  return _sequence ? !_isComplete && _sequence->IsPlaying() : _isPlaying;
}

void RunningTween::Tick() {
  if (!HasTarget()) return Remove(false);
  // The frame in which a tween starts or turns is left out, as its delta covers time from before
  // that.
  if (_sequence || !_isPlaying || _startFrame == GameTime::Frame()) return;
  const double delta = settings.isUnscaled ? GameTime::RealDelta() : GameTime::Delta();
  Drive(_isBackwards ? std::max(_time - delta, 0.0) : _time + delta);
}

void RunningTween::Kill() { Remove(HasTarget()); }

void RunningTween::Remove(bool callsBack) {
  if (!IsAlive()) return;
  ++_epoch;
  // Dead before the callbacks run, so one that kills the tween again has no effect.
  Expire();
  if (callsBack) CallBack(settings.whenGone);
}

void RunningTween::Complete() {
  if (_sequence || _isComplete || !IsAlive()) return;
  // An endless tween has no end to show, so completing it just kills it.
  if (settings.loops == kEndless || !HasTarget()) return Kill();
  Redirect(false);
  // MoveTo cuts infinity down to the length, and the loops still ahead are passed on the way.
  Drive(std::numeric_limits<double>::infinity());
}

void RunningTween::Restart() {
  if (_sequence || !HasTarget()) return;
  Redirect(false);
  _time = 0;
  // Needs the epoch as it is after Redirect, or the pass would be cut from the outset. The begun
  // state remains, so Begin does not run again.
  Leave({*this, _epoch});
}

void RunningTween::PlayBackwards() {
  if (!_sequence) Redirect(true);
}

void RunningTween::Redirect(bool isBackwards) {
  ++_epoch;
  _isPlaying = true;
  _isBackwards = isBackwards;
  _startFrame = GameTime::Frame();
}

void RunningTween::Drive(double time) {
  const Pass pass{*this, _epoch};
  const bool isBackAtStart = _isBackwards && HasElapsed(0, time);
  if (!Guard("a tween", [&] { MoveTo(isBackAtStart ? kBeforeStart : time, pass); })) return Kill();
  // A callback that turned or restarted the tween has cut the pass, and its new course must not be
  // ended here.
  if (pass.IsCut() || !(isBackAtStart || (_isComplete && !_isBackwards))) return;
  _isPlaying = false;
  if (!settings.isKept) Kill();
}

void RunningTween::MoveTo(double time, const Pass& pass) {
  if (!HasTarget()) return Remove(false);
  if (!HasElapsed(time, settings.delay)) {
    _time = std::max(time, 0.0);
    return Leave(pass);
  }
  if (!std::exchange(_hasBegun, true)) Begin();
  _isPastDelay = true;

  const bool isAtEnd = settings.loops != kEndless && HasElapsed(time, Length());
  // A sequence keeps moving parts that are over. This keeps them from writing their value and
  // calling back again at each step.
  if (isAtEnd && _isComplete) return;
  _time = isAtEnd ? Length() : time;
  _isComplete = false;
  ShowLoops(std::max(_time - settings.delay, 0.0), isAtEnd, pass);
  // Showing may have called out, so the tween can be dead or on another course by now.
  if (!isAtEnd || pass.IsCut() || !IsAlive()) return;
  _isComplete = true;
  _isPlaying = false;
  CallBack(settings.whenDone);
}

void RunningTween::Leave(const Pass& pass) {
  _loop = 0;
  _isComplete = false;
  // Rewinds just once on the way back, and not at all if the delay was never passed.
  if (std::exchange(_isPastDelay, false)) Rewind(pass);
}

void RunningTween::ShowLoops(double seconds, bool isAtEnd, const Pass& pass) {
  // An endless loop that takes no time must not be run endlessly often in one tick.
  const double period = settings.loops == kEndless ? std::max(_loopSeconds, kTickSeconds) : _loopSeconds;
  // With loops of 2 s, 5 s is 1 s into loop 2, counted from 0. At the end of three loops the
  // division would give 3, but the last one is loop 2.
  const int loop = isAtEnd ? settings.loops - 1 : static_cast<int>(period > 0 ? seconds / period : 0);
  for (; _loop < loop; ++_loop) {
    // Each loop passed is shown at its own end, even if one tick leaps over several. Backwards
    // this does not run, and the loop is simply set.
    Show(IsReturning(_loop) ? 0 : _loopSeconds, pass);
    if (pass.IsCut()) return;
    if (settings.looping == Looping::Restart) Rewind(pass);
  }
  _loop = loop;
  const double within = isAtEnd ? _loopSeconds : std::min(seconds - loop * period, _loopSeconds);
  // A returning loop runs from its end to its start: 0.5 s into one of 2 s shows 1.5.
  Show(IsReturning(loop) ? _loopSeconds - within : within, pass);
}

void RunningSequence::Append(RunningTween& part) {
  // The end of whatever ends last so far, inserted parts included.
  _lastAppendTime = _loopSeconds;
  Insert(_lastAppendTime, part);
}

void RunningSequence::Insert(double start, RunningTween& part) {
  if (!part.HasKnownLength()) throw EngineError("A tween that is endless or goes by speed cannot be in a sequence");
  if (part._sequence) throw EngineError("The tween is already in a sequence");
  // Goes up through all enclosing sequences, since a loop among them would make the parts move
  // each other without end.
  for (const RunningTween* outer = this; outer; outer = outer->_sequence.Get()) {
    if (outer == &part) throw EngineError("A sequence cannot be a part of itself");
  }
  part._sequence = this;
  // A part at 1 s with a delay of 0.5 is sorted by 1.5, when it first writes. Equal ones keep the
  // order in which they were added.
  const double firstMove = start + part.settings.delay;
  _parts.insert(std::ranges::upper_bound(_parts, firstMove, {}, &Part::firstMove), {&part, start, firstMove});
  _loopSeconds = std::max(_loopSeconds, start + part.Length());
}

void RunningSequence::Show(double seconds, const Pass& pass) { MoveParts(seconds, pass); }

// Parts that have not passed their delay are not rewound by this.
void RunningSequence::Rewind(const Pass& pass) { MoveParts(kBeforeStart, pass); }

void RunningSequence::MoveParts(double seconds, const Pass& pass) {
  // Where parts change the same value, the one that was passed last has to write last.
  const bool isBackwards = seconds < std::exchange(_shownTime, seconds);
  for (std::size_t i = 0; i < _parts.size() && !pass.IsCut(); ++i) {
    // A copy, and the size is asked anew each time, because a part's callback may change the list.
    const Part part = _parts[isBackwards ? _parts.size() - 1 - i : i];
    if (RunningTween* tween = part.tween.Get()) tween->MoveTo(seconds - part.start, pass);
  }
}

void RunningSequence::Remove(bool callsBack) {
  if (!IsAlive()) return;
  // Emptied first, so that a callback which kills the sequence again finds no parts to remove
  // twice. The parts' callbacks come before the sequence's own.
  const std::vector<Part> parts = std::exchange(_parts, {});
  for (const Part& part : parts) {
    if (part.tween) part.tween->Remove(callsBack && part.tween->HasTarget());
  }
  RunningTween::Remove(callsBack);
}

TweenRunner::TweenRunner() { GameTime::During(TickPhase::Tweens).Add(this, &TweenRunner::Tick); }

// A list of its own, so that tweens can be started or killed while it is gone through. The
// pointers hold until the next tick, which destroys the dead.
std::vector<RunningTween*> TweenRunner::Snapshot(const Object* target) const {
  std::vector<RunningTween*> found;
  for (const auto& tween : _tweens) {
    if (tween->IsAlive() && (!target || tween->IsOf(*target))) found.push_back(tween.get());
  }
  return found;
}

void TweenRunner::Tick() {
  // By index, as a callback may add tweens and so move the list. The tweens themselves stay where
  // they are.
  for (std::size_t i = 0; i < _tweens.size(); ++i) {
    if (_tweens[i]->IsAlive()) _tweens[i]->Tick();
  }
  // What a callback has captured may use tweens while it is destroyed, so the list is put in order first.
  std::vector<std::unique_ptr<RunningTween>> dead = std::move(_deadBuffer);
  for (auto& tween : _tweens) {
    if (!tween->IsAlive()) dead.push_back(std::move(tween));
  }
  if (!dead.empty()) std::erase(_tweens, nullptr);
  dead.clear();
  // Handed back empty, so that its memory serves the next tick.
  _deadBuffer = std::move(dead);
}

}  // namespace ember
