/// Plays the states of a `StateGraph` on its node's tree, steered by triggers and flags.
///
/// Both act at once. A trigger that no transition takes leads to the state of its own name, and is otherwise forgotten.
/// When it is disabled, the animator returns to the rest pose and forgets its state and flags, unless it `keepsState`.
/// Without a graph it ignores triggers and flags.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/animation/clips/animation_player.h"
#include "engine/animation/clips/state_graph.h"

namespace ember {

class StateAnimator final : public AnimationPlayer {
 public:
  bool keepsState = false;

  void SetTrigger(std::string_view trigger);
  void SetFlag(std::string_view flag, bool isSet);
  bool IsFlagSet(std::string_view flag) const { return _flags.contains(flag); }

  /// Jumps to the start of a state, without a blend. Throws `MissingError` for an unknown one.
  void Play(std::string_view state);
  const std::string& CurrentState() const { return _state; }
  /// The length of a state's clip, if there is such a state and it has one.
  std::optional<float> LengthOf(std::string_view state) const;

  /// For a director: shows a moment of a clip on top of the state, blending in when the clip is a new one.
  void ShowGesture(const AnimationClip& clip, float time);
  void EndGesture();

  void Describe(Fields& fields) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  bool Advance(double seconds) override;

  float UsualFade() const { return _graph.asset ? _graph.asset->fade : 0; }
  bool HasState(std::string_view state) const { return _graph.asset && _graph.asset->states.contains(state); }
  bool IsMoving() const { return _isPlaying || IsFading(); }
  /// Enters the start state if there is no state yet.
  void EnsureStarted();
  const StateTransition* FindTransition(std::string_view trigger) const;
  bool Holds(std::string_view condition) const;
  void Enter(std::string_view state, float fadeSeconds);
  void Take(const StateTransition& transition) { Enter(transition.to, transition.fade.value_or(UsualFade())); }
  /// Takes the transitions that need no trigger, and shows the outcome.
  void Settle();
  void Show();

  FittedRef<StateGraph> _graph;
  std::string _state;
  std::set<std::string, std::less<>> _flags;
  ClipCursor _cursor;
  bool _isPlaying = false;
  Ref<const AnimationClip> _gesture;
  float _gestureTime = 0;
};

}  // namespace ember
