#include "puzzle/features/bombs/node_bomb.h"

#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/slots/slot.h"

namespace ember {

void NodeBomb::Describe(Fields& fields) {
  AChip::Describe(fields);
  fields("MixingPriority", MixingPriority);
}

void NodeBomb::Explode() {
  if (Slot* slot = GetSlot()) slot->HitAndScore(HitReason::Explosion, false);
}

Routine NodeBomb::Destroying() {
  _isInOwnDestruction = true;
  SetIsDestroying(true);
  co_await Mixing(nullptr);
  co_await WaitUntil([this] { return !Animator || Animator->IsComplete(); });
}

Routine NodeBomb::Mixing(Ref<AChip> secondChip) {
  Ref<NodeBomb> self(this);
  co_await ProcessMix(secondChip);
  if (!self) co_return;
  if (const SolutionPtr attendant = AttendantMatch; attendant && attendant->DelayedSpawnCallback) {
    attendant->DelayedSpawnCallback(attendant);
  }
  if (!CanSkipDestroyAnimation()) KillOutsideDestruction();
}

void NodeBomb::KillOutsideDestruction() {
  // A bomb that was hit is in its destroy stages, whose end takes it off the board; one that was only mixed is not.
  if (_isInOwnDestruction || FreeInPool) return;
  Kill();
}

void NodeBomb::OnKill() {
  AttendantMatch = nullptr;
  _isInOwnDestruction = false;
  Targets.clear();
  AChip::OnKill();
}

}  // namespace ember
