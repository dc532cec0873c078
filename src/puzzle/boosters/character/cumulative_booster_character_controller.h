/// The character beside the board: it claps when the player does well, shows that its booster is coming once the bar
/// is well filled, and plays its booster animation when the charge fires. That animation calls `AppearObject`,
/// `AppearObjectEnd` and `GiveObject`, in that order, through its clip events; the charge waits for the last.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class StateAnimator;

class CumulativeBoosterCharacterController final : public Behaviour {
 public:
  Ref<StateAnimator> _characterAnimator;
  std::string triggerClaps = "claps";
  std::string triggerBoosterAppear = "boosterappear";
  std::string triggerBooster = "booster";
  std::string idleState = "idle";

  Event<> OnGiveObjectAnimationEnd;
  Event<> OnAppearObjectAnimation;
  Event<> OnAppearObjectAnimationEnd;

  /// Only from the idle state.
  void SetClapsState();
  void SetBoosterAppearState();
  void SetBoosterState();

  void AppearObject();
  void AppearObjectEnd();
  void GiveObject();

  void Describe(Fields& fields) override;

 private:
  void OnStart() override;
  void SetTrigger(const std::string& trigger);
};

}  // namespace ember
