/*
 * Passes the calls on a handle to the running tween behind it and does nothing when there is none.
 * The settings are written straight into the running tween, and each of those calls returns a copy
 * of the handle so that they chain. The sequence calls start pauses and callbacks as tweens of
 * their own and append them like any other part.
 */
#include "engine/animation/tweens/tween.h"

#include <algorithm>

#include "engine/animation/tweens/running_tween.h"
#include "engine/core/run_local.h"

namespace ember {

Tween::Tween(RunningTween& running) : _running(&running) {}

Tween Tween::Eased(KeyCurve curve) const {
  if (_running) _running->settings.curve = std::move(curve);
  return *this;
}

Tween Tween::Delayed(float seconds) const {
  // The comparison also turns a delay that is not a number into 0.
  if (_running) _running->settings.delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween Tween::Looped(int loops, Looping looping) const {
  if (!_running) return *this;
  // At least one loop, which also keeps a caller's -1 from being taken for `kEndless`.
  _running->settings.loops = std::max(loops, 1);
  _running->settings.looping = looping;
  return *this;
}

Tween Tween::Endless(Looping looping) const {
  if (!_running) return *this;
  _running->settings.loops = RunningTween::kEndless;
  _running->settings.looping = looping;
  return *this;
}

Tween Tween::Unscaled() const {
  if (_running) _running->settings.isUnscaled = true;
  return *this;
}

Tween Tween::Kept() const {
  if (_running) _running->settings.isKept = true;
  return *this;
}

Tween Tween::WhenDone(const Object* owner, Callback callback) const {
  // `owner` is read at once and must not be null; only its identity is kept.
  if (_running) _running->settings.whenDone.push_back({owner->Identity(), std::move(callback)});
  return *this;
}

Tween Tween::WhenGone(const Object* owner, Callback callback) const {
  if (_running) _running->settings.whenGone.push_back({owner->Identity(), std::move(callback)});
  return *this;
}

bool Tween::IsPlaying() const { return _running && _running->IsPlaying(); }

WaitWhile Tween::Finished() const {
  // Captures a copy of the handle, since the one it is called on is often a temporary.
  return WaitWhile([tween = *this] { return tween.IsPlaying(); });
}

void Tween::Kill() const {
  if (_running) _running->Kill();
}

void Tween::Complete() const {
  if (_running) _running->Complete();
}

void Tween::Restart() const {
  if (_running) _running->Restart();
}

void Tween::PlayBackwards() const {
  if (_running) _running->PlayBackwards();
}

TweenSequence::TweenSequence(const Object& target) : Tween(Service<TweenRunner>().Start<RunningSequence>(target)) {}

TweenSequence TweenSequence::Append(Tween tween) const {
  // The cast holds because a sequence handle is either empty or made around a `RunningSequence`.
  if (_running && tween._running) _running.As<RunningSequence>()->Append(*tween._running);
  return *this;
}

TweenSequence TweenSequence::Join(Tween tween) const {
  if (_running && tween._running) _running.As<RunningSequence>()->Join(*tween._running);
  return *this;
}

TweenSequence TweenSequence::Insert(float seconds, Tween tween) const {
  if (_running && tween._running) _running.As<RunningSequence>()->Insert(std::max(seconds, 0.0f), *tween._running);
  return *this;
}

TweenSequence TweenSequence::AppendPause(float seconds) const {
  // The pause has the running sequence as its target, so a search by the sequence's own target
  // does not find it.
  return _running ? Append(Tween(Service<TweenRunner>().Start<RunningTween>(*_running, seconds))) : *this;
}

TweenSequence TweenSequence::AppendCall(const Object* owner, Callback callback) const {
  if (!_running) return *this;
  // A call is a pause of no length whose completion runs the callback, which is set before the
  // sequence takes the tween over.
  return Append(Tween(Service<TweenRunner>().Start<RunningTween>(*_running, 0)).WhenDone(owner, std::move(callback)));
}

}  // namespace ember
