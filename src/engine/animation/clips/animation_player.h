/// The base of what plays clips. A player is only visited, in the clip phase, while something of it moves, so one that
/// is idle costs nothing. What starts in one tick shows its first pose at once and first advances in the next.
#pragma once

#include <cstdint>
#include <string>

#include "engine/animation/clips/clip_cursor.h"
#include "engine/animation/clips/pose.h"
#include "engine/scene/behaviour.h"

namespace ember {

class AnimationPlayer : public Behaviour {
 public:
  float speed = 1;
  /// Deaf to the time scale.
  bool unscaled = false;

  /// Raised with the name of each event that is passed, after the action of that name has been called, if there is one.
  /// An event with neither an action nor a listener is logged as a warning.
  Event<const std::string&> EventReached;

  void Describe(Fields& fields) override;

 protected:
  AnimationPlayer();

  /// Marks a new start, which cuts short the delivery of events, and has `Advance` called from the next tick on.
  void Restarted();
  /// Has `Advance` called again after a rest.
  void Wake();
  /// Changes with every `Restarted`, so that a step can tell that a callback has overtaken it.
  std::uint32_t Epoch() const { return _epoch; }

  /// Returns false when the player was restarted meanwhile.
  bool DeliverEvents(ClipCursor& cursor, Node& root) {
    return !cursor.MayHaveEvents() || DeliverDueEvents(cursor, root);
  }

  /// Makes the pose's coming pictures blend in over some time.
  void StartFade(float seconds);
  void AdvanceFade(double seconds) { _fadeLeft -= seconds; }
  bool IsFading() const { return !HasElapsed(0, _fadeLeft); }
  float FadeShare() const { return IsFading() ? static_cast<float>(1 - _fadeLeft / _fadeSeconds) : 1; }

  Pose _pose;

 private:
  friend class PlayerClock;

  /// Returns whether it wants to be called again.
  virtual bool Advance(double seconds) = 0;

  bool DeliverDueEvents(ClipCursor& cursor, Node& root);
  void Deliver(const ClipEvent& event, Node& root);

  std::uint64_t _creationOrder;
  std::int64_t _startFrame = -1;
  std::uint32_t _epoch = 0;
  bool _isListed = false;
  bool _isAwake = false;
  double _fadeSeconds = 0;
  double _fadeLeft = 0;
};

}  // namespace ember
