/*
 * Turns hits on the hat into candy flights. `Initialize` subscribes to the goal event and creates
 * the two behaviours that watch the neighbouring cells, and `OnKill` undoes both. In between,
 * `Hit` raises the flight event, while the goal event merely sets the flag that stills the hat.
 */
#include "puzzle/features/blockers/magic_hat.h"

#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/project.h"
#include "puzzle/features/blockers/item_flying_to_goal.h"
#include "puzzle/features/goals/magic_hat_goal.h"

namespace ember {
namespace {

constexpr std::string_view kHit = "Hit";

}  // namespace

void MagicHat::Initialize() {
  ABlock::Initialize();
  completed = false;
  // Removing before adding leaves one subscription however often the hat is initialized.
  Project::GoalCompleted->Remove(this, &MagicHat::OnGoalCompleted);
  Project::GoalCompleted->Add(this, &MagicHat::OnGoalCompleted);
  _nearMatchbeh = std::make_unique<HitOnNearMatchBehaviour>(*this);
  _nearRiddleBeh = std::make_unique<HitOnNearChipDestroyedByRiddleBehaviour>(*this);
}

void MagicHat::OnGoalCompleted(ALevelGoal& goal) {
  if (dynamic_cast<MagicHatGoal*>(&goal)) completed = true;
}

int MagicHat::Hit(HitReason reason, bool /*ignoreLayers*/) {
  // A `Reaction` hit counts even while the hat is not active content; any other reason then
  // answers 0 and leaves the stored hit reason as it was.
  if (reason != HitReason::Reaction && !IsActiveContent()) return 0;
  SetHitReason(reason);
  if (!completed) {
    if (ContentAnimator* animator = Animator.Get()) animator->Play(kHit);
    if (ContentSound* sound = Sound.Get()) sound->Play(kHit);
  }
  // Outside the `completed` test on purpose: a met goal stops the animation and sound, not the
  // flights.
  if (ItemFlyingToGoal* candy = _candy.Get()) Project::ItemFlyToTarget->Raise(*candy);
  return 1;
}

void MagicHat::OnKill() {
  ABlock::OnKill();
  Project::GoalCompleted->Remove(this, &MagicHat::OnGoalCompleted);
  // The behaviours do their own clean-up before they are freed. The null tests cover a hat killed
  // without `Initialize`, or killed twice.
  if (_nearMatchbeh) _nearMatchbeh->OnKill();
  if (_nearRiddleBeh) _nearRiddleBeh->OnKill();
  _nearMatchbeh.reset();
  _nearRiddleBeh.reset();
}

void MagicHat::Describe(Fields& fields) {
  ABlock::Describe(fields);
  fields("_candy", _candy);
  fields("completed", completed);
}

}  // namespace ember
