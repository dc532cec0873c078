/*
 * A block that is hit from outside through three behaviours, for matches, riddles and explosions
 * beside it. Initialize creates them with one shared condition, and OnKill ends and releases them,
 * so each use of the block gets a fresh set. Destruction plays its visuals in Destroying and sets
 * the shared `Crushed` flag at the end.
 */
#include "puzzle/features/mechanics/dough_chip.h"

#include "engine/animation/clips/state_animator.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/contents/stone_chip.h"

namespace ember {
namespace {

constexpr std::string_view kDestroying = "Destroying";
constexpr std::string_view kEndTrigger = "End";

}  // namespace

void DoughChip::Describe(Fields& fields) {
  ABlock::Describe(fields);
  fields("animator", animator);
}

// Neighbouring dough and stone do not count as a cause of a hit. A null content does, so a hit
// without a known source passes.
bool DoughChip::HitCondition(const ASlotContent* content) {
  if (!content) return true;
  return !dynamic_cast<const DoughChip*>(content) && !dynamic_cast<const StoneChip*>(content);
}

void DoughChip::Initialize() {
  ABlock::Initialize();
  const auto condition = [](const ASlotContent& content) { return HitCondition(&content); };
  _nearMatchBeh = std::make_unique<HitOnNearMatchBehaviour>(*this);
  // Every matched neighbour hits: the first already starts the destruction, and the others find it under way.
  _nearMatchBeh->CheckMatchDate(false).CheckCondition(condition);
  _nearRiddleBeh = std::make_unique<HitOnNearChipDestroyedByRiddleBehaviour>(*this);
  _nearRiddleBeh->CheckCondition(condition);
  _nearExplosionBeh = std::make_unique<HitOnNearChipDestroyedByExplosionBehaviour>(*this);
  _nearExplosionBeh->CheckCondition(condition);
}

void DoughChip::OnKill() {
  for (AbstractHitBehaviour* behaviour : {static_cast<AbstractHitBehaviour*>(_nearMatchBeh.get()),
                                          static_cast<AbstractHitBehaviour*>(_nearRiddleBeh.get()),
                                          static_cast<AbstractHitBehaviour*>(_nearExplosionBeh.get())}) {
    // A pointer is null if Initialize has not run. Each behaviour is told of the kill before it is
    // released, and all are gone before the base class finishes its own part.
    if (behaviour) behaviour->OnKill();
  }
  _nearMatchBeh.reset();
  _nearRiddleBeh.reset();
  _nearExplosionBeh.reset();
  ABlock::OnKill();
}

// The trigger and the sound are started without waiting; only the content animator's clip holds
// the routine, which ends at once if there is none.
Routine DoughChip::Destroying() {
  if (StateAnimator* picture = animator.Get()) picture->SetTrigger(kEndTrigger);
  if (ContentSound* sound = Sound.Get()) sound->Play(kDestroying);
  if (ContentAnimator* clips = Animator.Get()) co_await clips->PlayAndWait(kDestroying);
}

void DoughChip::OnEndDestroying() {
  ABlock::OnEndDestroying();
  *Crushed = true;
}

}  // namespace ember
