/// What is behind a `Tween` handle: a clock with a delay and loops, and the runner that owns and advances them all.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/tweens/tween.h"

namespace ember {

class RunningTween : public Object {
 public:
  static constexpr int kEndless = -1;

  struct OwnedCallback {
    ObjectId owner;
    Tween::Callback callback;
  };

  struct Settings {
    KeyCurve curve = Ease::OutQuad;
    double delay = 0;
    int loops = 1;
    Looping looping = Looping::Restart;
    bool isUnscaled = false;
    bool isKept = false;
    std::vector<OwnedCallback> whenDone;
    std::vector<OwnedCallback> whenGone;
  };

  /// On its own this is a pause.
  RunningTween(const Object& target, double loopSeconds);

  Settings settings;

  bool IsOf(const Object& target) const { return _target == target.Identity(); }
  bool IsPlaying() const;

  void Tick();
  void Kill();
  void Complete();
  void Restart();
  void PlayBackwards();

 protected:
  /// One move of a tween that is in no sequence. A callback that kills or redirects the tween cuts the move short.
  struct Pass {
    const RunningTween& root;
    std::uint32_t epoch;

    bool IsCut() const { return root._epoch != epoch; }
  };

  /// Reads the start values, once.
  virtual void Begin() {}
  /// Shows a moment of one loop.
  virtual void Show(double /*seconds*/, const Pass&) {}
  /// Returns to before the start of a loop.
  virtual void Rewind(const Pass& pass) { Show(0, pass); }
  virtual bool HasKnownLength() const { return settings.loops != kEndless; }
  virtual void Remove(bool callsBack);

  double _loopSeconds;

 private:
  friend class RunningSequence;

  double Length() const { return settings.delay + _loopSeconds * settings.loops; }
  bool HasTarget() const { return Find(_target) != nullptr; }
  void Redirect(bool isBackwards);
  void Drive(double time);
  /// `time` includes the delay, and may lie before the start or after the end.
  void MoveTo(double time, const Pass& pass);
  void Leave(const Pass& pass);
  void ShowLoops(double seconds, bool isAtEnd, const Pass& pass);
  bool IsReturning(int loop) const { return settings.looping == Looping::Yoyo && loop % 2 == 1; }

  ObjectId _target;
  Ref<RunningTween> _sequence;
  double _time = 0;
  int _loop = 0;
  std::int64_t _startFrame;
  std::uint32_t _epoch = 0;
  bool _hasBegun = false;
  bool _isPastDelay = false;
  bool _isComplete = false;
  bool _isPlaying = true;
  bool _isBackwards = false;
};

class RunningSequence final : public RunningTween {
 public:
  explicit RunningSequence(const Object& target) : RunningTween(target, 0) {}

  void Append(RunningTween& part);
  void Join(RunningTween& part) { Insert(_lastAppendTime, part); }
  void Insert(double start, RunningTween& part);

 private:
  struct Part {
    Ref<RunningTween> tween;
    double start;
    /// The start and the part's own delay.
    double firstMove;
  };

  void Show(double seconds, const Pass& pass) override;
  void Rewind(const Pass& pass) override;
  void Remove(bool callsBack) override;
  void MoveParts(double seconds, const Pass& pass);

  std::vector<Part> _parts;
  double _lastAppendTime = 0;
  double _shownTime = 0;
};

/// Reached as `Service<TweenRunner>()`. A dead tween's memory stays until the end of the next tween phase.
class TweenRunner final : public Object {
 public:
  TweenRunner();

  template <class T, class... Args>
  T& Start(Args&&... args) {
    return static_cast<T&>(*_tweens.emplace_back(std::make_unique<T>(std::forward<Args>(args)...)));
  }

  /// Those that are alive, oldest first; of one target unless that is null.
  std::vector<RunningTween*> Snapshot(const Object* target) const;

 private:
  void Tick();

  std::vector<std::unique_ptr<RunningTween>> _tweens;
  /// Empty between ticks: the storage of the list that the dead are gathered in, for the next tick's.
  std::vector<std::unique_ptr<RunningTween>> _deadBuffer;
};

}  // namespace ember
