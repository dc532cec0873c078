/// Named animations of contents, cells, walls and effects. `NativeContentAnimator` drives a state machine by trigger
/// and state names; `ContentAnimator` plays named clips, can be waited on, finishes a looping clip cleanly and rewinds.
/// Both keep a timer on the fixed step, so that logic can wait until the clip last played has run; it stands still
/// while game time is frozen. Names that are not mapped are ignored and their waits end at once.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clips/animation_clip.h"
#include "engine/assets/asset_ref.h"
#include "engine/core/ref.h"
#include "engine/routines/waits.h"
#include "engine/scene/behaviour.h"

namespace ember {

class ClipPlayer;
class StateAnimator;

class ABaseAnimator : public Behaviour {
 public:
  /// The clip animator keeps playing while the game is paused.
  bool IgnoreTimeScale = false;

  virtual void Play(std::string_view clipName) = 0;
  virtual WaitUntil Wait(std::string_view clipName) = 0;
  virtual void SetState(std::string_view clipName, bool state) = 0;

  /// Whether `name` is not the clip last played, or that clip has run.
  bool IsComplete(std::string_view name) const;
  bool IsComplete() const { return _animTimer > _currentAnimDuration; }

  void Describe(Fields& fields) override;

 protected:
  /// A new clip from its start.
  void Restart(std::string_view name, float duration);

  std::string _currentClip;
  float _animTimer = 0;
  float _currentAnimDuration = 0;
  /// Counts the plays, so that a wait knows when another clip has taken over.
  int _plays = 0;

 private:
  void OnFixedStep() override;
};

class NativeContentAnimator final : public ABaseAnimator {
 public:
  Ref<StateAnimator> animator;

  /// Fires the trigger; the length is that of the state machine's clip of the same name, when it has one.
  void Play(std::string_view name) override;
  WaitUntil Wait(std::string_view name) override;
  void SetState(std::string_view name, bool state) override;

  void Describe(Fields& fields) override;

 private:
  void OnBuilt() override;
};

class ContentAnimator final : public ABaseAnimator {
 public:
  struct Clip {
    /// What contents ask for; compared ignoring case.
    std::string Name;
    AssetRef<ember::AnimationClip> AnimationClip;
    void Describe(Fields& fields);
  };

  std::vector<Clip> Clips;

  void Play(std::string_view name) override;
  /// Holds while `name` plays; ends at once for a name that is not mapped.
  WaitUntil PlayAndWait(std::string_view name);
  /// Ends at once: this animator is waited on through `PlayAndWait`.
  WaitUntil Wait(std::string_view name) override;
  void SetState(std::string_view, bool) override {}
  /// Lets a looping clip run on to its loop's start, then stops it.
  void Complete(std::string_view name);
  void ResetAnimation(std::string_view name);
  /// `ResetAnimation` and then `Play`, in one step where the clip is playing already.
  void Replay(std::string_view name);
  /// The names that the `IAnimated` behaviours of this node declare, sorted, without repeats.
  std::vector<std::string> GetClipNames() const;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnBuilt() override;
  void OnUpdate() override;
  struct Mapped {
    std::string assetName;
    float length = 0;
  };

  const Mapped* Find(std::string_view name) const;
  bool Start(std::string_view name);
  void Stop(std::string_view name);
  Routine CompleteRoutine(std::string name);

  Ref<ClipPlayer> _animation;
  std::map<std::string, Mapped, std::less<>> _clips;
};

}  // namespace ember
