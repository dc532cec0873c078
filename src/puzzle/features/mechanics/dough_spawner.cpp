/*
 * Lets a matched chip near a pot hold back the dough: the pot listens for content about to be
 * destroyed and raises the class-wide `SkipNextSpawn`, which the dough reaction lowers again. The
 * subscription lasts from Initialize to OnKill.
 */
#include "puzzle/features/mechanics/dough_spawner.h"

#include "engine/animation/clips/state_animator.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/project.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/utils/utils.h"

namespace ember {

void DoughSpawner::Describe(Fields& fields) {
  ABlock::Describe(fields);
  fields("PotAnimator", PotAnimator);
  fields("ShowDoughTriggerName", ShowDoughTriggerName);
}

void DoughSpawner::Initialize() {
  ABlock::Initialize();
  // Removing first keeps a single subscription if Initialize runs again on the same pot.
  Project::OnSlotContentPrepareToDestroy->Remove(this, &DoughSpawner::OnChipDestroyed);
  Project::OnSlotContentPrepareToDestroy->Add(this, &DoughSpawner::OnChipDestroyed);
}

void DoughSpawner::OnKill() {
  Project::OnSlotContentPrepareToDestroy->Remove(this, &DoughSpawner::OnChipDestroyed);
  ABlock::OnKill();
}

void DoughSpawner::OnChipDestroyed(ASlotContent& content) {
  // Chips destroyed for any reason other than a match leave the flag alone, as does a pot already
  // being destroyed.
  if (IsDestroying() || &content == this || content.GetHitReason() != HitReason::Matching) return;
  if (!dynamic_cast<const AChip*>(&content)) return;
  const Slot* own = GetSlot();
  const Slot* theirs = content.GetSlot();
  if (own && theirs && Utils::FourSideDistanceTo(own->Position, theirs->Position) <= 1) *SkipNextSpawn = true;
}

void DoughSpawner::ShowDough() {
  if (StateAnimator* pot = PotAnimator.Get(); pot && !ShowDoughTriggerName.empty())
    pot->SetTrigger(ShowDoughTriggerName);
  if (ContentSound* sound = Sound.Get()) sound->Play(kCreateDoughSound);
}

}  // namespace ember
