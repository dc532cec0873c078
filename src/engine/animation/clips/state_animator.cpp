/*
 * Runs a graph of states, each showing a clip or the rest pose. Triggers, flags and Play change
 * the state through Enter, and Settle then follows the transitions that need no trigger before it
 * shows the result. Advance moves the clip on and settles again when it ends. A gesture is sampled
 * over the state's clip and shares its pose and fade.
 */
#include "engine/animation/clips/state_animator.h"

namespace ember {

void StateAnimator::Describe(Fields& fields) {
  AnimationPlayer::Describe(fields);
  fields("graph", _graph);
  fields("keepsState", keepsState);
}

void StateAnimator::SetTrigger(std::string_view trigger) {
  if (trigger.empty()) return;
  // A trigger can arrive before the start state was entered, and transitions are matched against
  // the current state.
  EnsureStarted();
  if (const StateTransition* transition = FindTransition(trigger)) {
    Take(*transition);
  } else if (HasState(trigger)) {
    Enter(trigger, UsualFade());
  } else {
    return;
  }
  Settle();
}

void StateAnimator::SetFlag(std::string_view flag, bool isSet) {
  if (IsFlagSet(flag) == isSet) return;
  if (isSet) {
    _flags.emplace(flag);
  } else {
    _flags.erase(_flags.find(flag));
  }
  EnsureStarted();
  // Without a graph no transition is found, which keeps Settle from reading a graph that is not
  // there.
  if (FindTransition({})) Settle();
}

void StateAnimator::Play(std::string_view state) {
  if (!HasState(state)) throw MissingError(fmt::format("{} has no state \"{}\"", GetNode().Path(), state));
  Enter(state, 0);
  Settle();
}

std::optional<float> StateAnimator::LengthOf(std::string_view state) const {
  const AnimationClip* clip = HasState(state) ? _graph.asset->states.find(state)->second.Get() : nullptr;
  return clip ? std::optional(clip->Length()) : std::nullopt;
}

void StateAnimator::ShowGesture(const AnimationClip& clip, float time) {
  // Calls that repeat the same clip only move its time; a fade begun at each of them would never
  // get anywhere.
  if (_gesture != &clip) {
    StartFade(UsualFade());
    Wake();
  }
  _gesture = &clip;
  _gestureTime = time;
  Show();
}

void StateAnimator::EndGesture() {
  if (!std::exchange(_gesture, nullptr)) return;
  StartFade(IsRunning() ? UsualFade() : 0);
  Wake();
  Show();
}

void StateAnimator::OnEnable() {
  Restarted();
  EnsureStarted();
}

void StateAnimator::OnDisable() {
  if (keepsState) return;
  _state.clear();
  _flags.clear();
  _cursor = {};
  _gesture = nullptr;
  _isPlaying = false;
  StartFade(0);
  Restarted();
  // Last, when the state is already cleared, because returning to rest can wake behaviours that
  // call the animator.
  _pose.Release(GetNode());
}

void StateAnimator::EnsureStarted() {
  if (!_state.empty() || !_graph.asset || _graph.asset->start.empty()) return;
  Enter(_graph.asset->start, 0);
  Settle();
}

const StateTransition* StateAnimator::FindTransition(std::string_view trigger) const {
  if (!_graph.asset) return nullptr;
  for (const StateTransition& transition : _graph.asset->transitions) {
    if (transition.trigger != trigger || !Holds(transition.condition)) continue;
    // A transition from any state is passed over when it needs no trigger and leads to the current
    // state, which it would otherwise enter again and again. With a trigger it may restart that
    // state.
    if (transition.from.empty() ? trigger.empty() && transition.to == _state : transition.from != _state) continue;
    const bool waitsForEnd = trigger.empty() && transition.condition.empty();
    // With neither trigger nor condition it waits for the clip: "wave" leads to "idle" only once
    // the wave has ended. A state without a clip is not playing, so it is left at once.
    if (!waitsForEnd || !_isPlaying) return &transition;
  }
  return nullptr;
}

bool StateAnimator::Holds(std::string_view condition) const {
  if (condition.empty()) return true;
  return condition.starts_with('!') ? !IsFlagSet(condition.substr(1)) : IsFlagSet(condition);
}

void StateAnimator::Enter(std::string_view state, float fadeSeconds) {
  // The state must exist. Callers either ask HasState first or pass names that the graph checked
  // when it was read.
  const AnimationClip* clip = _graph.asset->states.find(state)->second.Get();
  // Only from a standstill: during a fade or a gesture the pose is still being written by this
  // animator.
  if (!IsMoving() && !_gesture) _pose.NoticeChanges();
  StartFade(fadeSeconds);
  _state = state;
  // An empty cursor samples nothing, so all that was moved returns to rest over the fade.
  _cursor = clip ? ClipCursor(*clip, clip->Loops()) : ClipCursor();
  _isPlaying = clip != nullptr;
  Restarted();
}

void StateAnimator::Settle() {
  // Bounded, because transitions can lead in a circle.
  for (std::size_t hops = _graph.asset->states.size(); hops > 0; --hops) {
    const StateTransition* transition = FindTransition({});
    if (!transition) break;
    Take(*transition);
  }
  // Shown once, after the last hop, so states that are only passed through do not appear.
  Show();
}

void StateAnimator::Show() {
  _pose.Begin();
  if (const AnimationClip* clip = _cursor.GetClip()) _pose.Sample(*clip, GetNode(), _cursor.TimeInLap());
  if (_gesture) _pose.Sample(*_gesture, GetNode(), _gestureTime);
  _pose.Commit(Pose::Leftovers::ReturnToRest, FadeShare());
}

bool StateAnimator::Advance(double seconds) {
  if (!IsMoving()) return false;
  const std::uint32_t epoch = Epoch();
  _cursor.MoveTo(_cursor.Time() + seconds);
  AdvanceFade(seconds);
  Show();
  if (Epoch() == epoch && _isPlaying && DeliverEvents(_cursor, GetNode()) && _cursor.HasEnded()) {
    // Cleared before the search, which passes over transitions that wait for the end while the
    // clip plays.
    _isPlaying = false;
    if (FindTransition({})) Settle();
  }
  return IsMoving();
}

}  // namespace ember
