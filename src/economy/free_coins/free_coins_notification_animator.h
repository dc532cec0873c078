/// The notice on the town's display that today's free coins wait in the shop.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class StateAnimator;

class FreeCoinsNotificationAnimator final : public Behaviour {
 public:
  static constexpr const char* IdleAnimationName = "Idle";
  static constexpr const char* FreeCoinsNotifAnimationName = "FreeCoinsNotifAnimation";

  Ref<StateAnimator> _notifIconAnimator;

  void PlayAnimation();
  void StopAnimation();
  bool IsPlaying() const { return _isPlaying; }

  void Describe(Fields& fields) override;

 private:
  bool _isPlaying = false;
};

}  // namespace ember
