/// Handles to changes that run over time. `Tweens`, in tweens.h, starts them:
///
///     Tweens::Scale(icon, 1.2f, 0.15f).Eased(Ease::InOutSine).WhenDone(this, [this] { Open(); });
///
/// A tween that is made in one tick first moves in the next, and reads its start value once its delay is over. It goes
/// on while its target is inactive, and dies without a callback when the target is destroyed. A handle is a plain value
/// whose calls do nothing once the tween is gone. A callback is skipped when its owner has expired.
#pragma once

#include <functional>

#include "engine/animation/key_curve.h"
#include "engine/core/ref.h"
#include "engine/routines/waits.h"

namespace ember {

class RunningTween;

enum class Looping {
  /// Each loop begins at the start again.
  Restart,
  /// Every second loop runs backwards.
  Yoyo,
};

class Tween {
 public:
  using Callback = std::function<void()>;

  Tween() = default;
  explicit Tween(RunningTween& running);

  // Settings, to be made before the tween first moves or is put into a sequence.

  /// `Ease::OutQuad` unless it is set. A sequence as a whole has no ease.
  Tween Eased(KeyCurve curve) const;
  /// The delay comes once, before the first loop.
  Tween Delayed(float seconds) const;
  /// Plays `loops` times in all; there and back is two.
  Tween Looped(int loops, Looping looping = Looping::Restart) const;
  Tween Endless(Looping looping = Looping::Restart) const;
  /// Deaf to the time scale.
  Tween Unscaled() const;
  /// Stays after its completion, to be restarted or played backwards, until it is killed.
  Tween Kept() const;

  /// On completion, which is only reached going forwards.
  Tween WhenDone(const Object* owner, Callback callback) const;
  /// When it is killed, or removed after its completion.
  Tween WhenGone(const Object* owner, Callback callback) const;

  bool IsAlive() const { return static_cast<bool>(_running); }
  /// Alive and not yet at its end; a delay counts.
  bool IsPlaying() const;
  /// For a routine: `co_await flight.Finished();` goes on once the tween no longer plays, for whatever reason.
  WaitWhile Finished() const;

  /// Leaves the value where it is. A sequence goes on without a part that was killed.
  void Kill() const;

  // These three do nothing to a part of a sequence.

  /// Jumps to the end and calls back, before returning. An endless tween is killed instead.
  void Complete() const;
  /// Returns to the start values and plays again, also from inside its own callbacks.
  void Restart() const;
  /// Runs from where it is to its start, without callbacks.
  void PlayBackwards() const;

 protected:
  friend class TweenSequence;

  Ref<RunningTween> _running;
};

/// Tweens and calls on one time line. The sequence takes over the tweens that it is given, whose length has to be
/// known: an endless one or one that goes by speed is an error. Even an empty sequence completes only in the next tick.
class TweenSequence final : public Tween {
 public:
  TweenSequence() = default;
  /// Starts an empty sequence that dies with `target`.
  explicit TweenSequence(const Object& target);

  /// After everything so far.
  TweenSequence Append(Tween tween) const;
  /// Together with what was last appended.
  TweenSequence Join(Tween tween) const;
  TweenSequence Insert(float seconds, Tween tween) const;
  TweenSequence AppendPause(float seconds) const;
  TweenSequence AppendCall(const Object* owner, Callback callback) const;
};

}  // namespace ember
