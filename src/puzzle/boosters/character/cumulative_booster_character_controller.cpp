/*
 * Turns game signals into animator triggers, and clip events back into events that C++ code can
 * listen to. OnStart finds the animator and subscribes to the signals for the booster's appearance
 * and its firing. Those handlers and the claps go through SetTrigger, which does nothing without
 * an animator.
 */
#include "puzzle/boosters/character/cumulative_booster_character_controller.h"

#include "engine/animation/clips/state_animator.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/boosters/character/cumulitive_buster_decorations.h"
#include "puzzle/rules/pipeline/reaction.h"

namespace ember {

void CumulativeBoosterCharacterController::OnStart() {
  // An animator given in the data wins; the search among the children is only the fallback.
  if (!_characterAnimator) _characterAnimator = GetNode().GetInChildren<StateAnimator>(Among::All);
  if (_characterAnimator) _characterAnimator->keepsState = true;
  CumulitiveBusterDecorations::OnBoosterAppear->Add(this, [this] { SetBoosterAppearState(); });
  Reaction::OnCumulativeBoosterFeel->Add(this, [this] { SetBoosterState(); });
}

void CumulativeBoosterCharacterController::SetClapsState() {
  // A clap asked for in any other state is dropped, not kept for later. The two booster triggers
  // are set whatever the state.
  if (_characterAnimator && _characterAnimator->CurrentState() == idleState) SetTrigger(triggerClaps);
}

void CumulativeBoosterCharacterController::SetBoosterAppearState() { SetTrigger(triggerBoosterAppear); }

void CumulativeBoosterCharacterController::SetBoosterState() { SetTrigger(triggerBooster); }

void CumulativeBoosterCharacterController::SetTrigger(const std::string& trigger) {
  if (_characterAnimator) _characterAnimator->SetTrigger(trigger);
}

void CumulativeBoosterCharacterController::AppearObject() {
  if (OnAppearObjectAnimation.HasListeners()) OnAppearObjectAnimation.Raise();
}

void CumulativeBoosterCharacterController::AppearObjectEnd() {
  if (OnAppearObjectAnimationEnd.HasListeners()) OnAppearObjectAnimationEnd.Raise();
}

void CumulativeBoosterCharacterController::GiveObject() {
  if (OnGiveObjectAnimationEnd.HasListeners()) OnGiveObjectAnimationEnd.Raise();
}

void CumulativeBoosterCharacterController::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("_characterAnimator", _characterAnimator);
  fields("triggerClaps", triggerClaps);
  fields("triggerBoosterAppear", triggerBoosterAppear);
  fields("triggerBooster", triggerBooster);
  fields("idleState", idleState);
  // Clips find these methods by the names given here, so a rename has to reach the clips too.
  // GiveObject matters most: its event ends the wait in CumulitiveBoosterReaction::React.
  fields.Action("AppearObject", this, &CumulativeBoosterCharacterController::AppearObject);
  fields.Action("AppearObjectEnd", this, &CumulativeBoosterCharacterController::AppearObjectEnd);
  fields.Action("GiveObject", this, &CumulativeBoosterCharacterController::GiveObject);
}

}  // namespace ember
