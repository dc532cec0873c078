/*
 * Steps the running players once a tick and delivers the events that their clips pass. A player
 * that starts or wakes waits in `_woken` until the next `Tick` sorts it into `_awake`, where it
 * stays for as long as its visits ask for more. `_isListed` keeps it from being entered twice, and
 * `_isAwake` says that it wants another step. Callbacks may restart a player in the middle of its
 * step, which the epoch reveals.
 */
#include "engine/animation/clips/animation_player.h"

#include <algorithm>

#include "engine/animation/clips/animation_clip.h"
#include "engine/audio/sound_mixer.h"
#include "engine/core/engine_log.h"
#include "engine/core/run_local.h"
#include "engine/scene/action_call.h"

namespace ember {

/// Advances the players that are awake, in the order of their creation.
class PlayerClock final : public Object {
 public:
  PlayerClock() { GameTime::During(TickPhase::Clips).Add(this, &PlayerClock::Tick); }

  std::uint64_t NextOrder() { return ++_lastOrder; }
  void Add(AnimationPlayer& player) { _woken.push_back({player._creationOrder, &player}); }

 private:
  // The order is kept beside the reference, so entries can still be compared when their player is
  // gone.
  struct Entry {
    std::uint64_t order;
    Ref<AnimationPlayer> player;
  };

  void Tick() {
    // Players woken during the loop below go to `_woken`, so `_awake` does not change size while
    // it is walked.
    for (const Entry& entry : _woken) {
      _awake.insert(std::ranges::upper_bound(_awake, entry.order, {}, &Entry::order), entry);
    }
    _woken.clear();
    // The same for every player of this tick: a new time scale only takes effect with the next one.
    const Step step{GameTime::Frame(), GameTime::Delta(), GameTime::RealDelta()};
    for (Entry& entry : _awake) {
      // Only cleared here; the entry itself is erased after the loop.
      if (entry.player && !Visit(*entry.player, step)) entry.player = nullptr;
    }
    std::erase_if(_awake, [](const Entry& entry) { return !entry.player; });
  }

  struct Step {
    std::int64_t frame;
    double delta;
    double realDelta;
  };

  static bool Visit(AnimationPlayer& player, const Step& step) {
    // Started in this frame, so it stays listed but does not advance yet.
    if (player.IsRunning() && player._startFrame == step.frame) return true;
    // Cleared before `Advance`, so that a `Wake` from one of its callbacks still counts when
    // `Advance` returns false.
    player._isAwake = false;
    if (player.IsRunning()) {
      const double delta = player.unscaled ? step.realDelta : step.delta;
      Guard("an animation", [&] {
        // A negative speed counts as 0: clips stand still and never run backwards.
        if (player.Advance(delta * std::max(player.speed, 0.0f))) player._isAwake = true;
      });
    }
    player._isListed = player._isAwake;
    return player._isListed;
  }

  std::uint64_t _lastOrder = 0;
  std::vector<Entry> _awake;
  std::vector<Entry> _woken;
};

AnimationPlayer::AnimationPlayer() : _creationOrder(Service<PlayerClock>().NextOrder()) {}

void AnimationPlayer::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("speed", speed);
  fields("unscaled", unscaled);
}

void AnimationPlayer::Restarted() {
  ++_epoch;
  _startFrame = GameTime::Frame();
  Wake();
}

void AnimationPlayer::Wake() {
  _isAwake = true;
  // A player that is already listed, even one in the middle of its visit, only gets its flag set.
  if (!std::exchange(_isListed, true)) Service<PlayerClock>().Add(*this);
}

bool AnimationPlayer::DeliverDueEvents(ClipCursor& cursor, Node& root) {
  const std::uint32_t epoch = _epoch;
  while (const ClipEvent* event = cursor.TakeEvent()) {
    // A copy, because a listener may let go of the clip.
    Deliver(ClipEvent(*event), root);
    // After a restart the rest of the events belong to the old run, so the cursor is left alone.
    if (_epoch != epoch) return false;
  }
  return true;
}

void AnimationPlayer::Deliver(const ClipEvent& event, Node& root) {
  // A sound is only played: no action is called and `EventReached` is not raised.
  if (event.sound) {
    Service<SoundMixer>().Play(event.sound);
    return;
  }
  Node* target = FindAnimatedNode(root, event.path);
  if (const NamedAction action = target ? FindAction(*target, event.name) : nullptr) {
    Guard(event.name, [&] { action(event.argument); });
  } else if (!EventReached.HasListeners()) {
    EngineLog::Warning(fmt::format("Nobody hears the event \"{}\" of {}", event.name, root.Path()));
  }
  EventReached.Raise(event.name);
}

// Both start equal, so `FadeShare` grows from 0: with 0.3 of 0.4 seconds left it is 0.25.
void AnimationPlayer::StartFade(float seconds) {
  _fadeLeft = _fadeSeconds = seconds;
  _pose.StartFade();
}

}  // namespace ember
