/*
 * Shows or hides the notice together with its animation.
 */
#include "economy/free_coins/free_coins_notification_animator.h"

#include "engine/animation/clips/state_animator.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void FreeCoinsNotificationAnimator::PlayAnimation() {
  GetNode().SetActive(true);
  if (_notifIconAnimator) _notifIconAnimator->Play(FreeCoinsNotifAnimationName);
  // Stays set until StopAnimation, even if the clip has run out, so the cooldown system's show
  // routine does not start a visible notice again.
  _isPlaying = true;
}

void FreeCoinsNotificationAnimator::StopAnimation() {
  GetNode().SetActive(false);
  if (_notifIconAnimator) _notifIconAnimator->Play(IdleAnimationName);
  _isPlaying = false;
}

void FreeCoinsNotificationAnimator::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("_notifIconAnimator", _notifIconAnimator);
}

}  // namespace ember
