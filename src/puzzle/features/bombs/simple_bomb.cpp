/*
 * Plays out the area bomb's destruction and hits the cells within its reach. Explode only hits the
 * bomb's own cell; the blast itself is the Destroying routine, which gathers the cells, announces
 * them to listeners, hits them one by one and then waits for the animations.
 */
#include "puzzle/features/bombs/simple_bomb.h"

#include "engine/animation/particles/particle_emitter.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/project.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/bombs/blast_pattern.h"
#include "puzzle/features/bombs/explosion.h"

namespace ember {
namespace {

constexpr const char* kDestroying = "Destroying";

}  // namespace

void SimpleBomb::Describe(Fields& fields) {
  AChip::Describe(fields);
  fields("Explosion", Explosion);
  fields("ZiveduTrail", ZiveduTrail);
}

void SimpleBomb::Explode() {
  if (Slot* slot = GetSlot()) slot->HitAndScore(HitReason::Explosion, false);
}

Routine SimpleBomb::Destroying() {
  if (Sound) Sound->Play(kDestroying);
  const Vec3 center = GetNode().Position();
  ChipUtils::Explode(SlotManager(), Vec2(center), ExplosionStep::kAreaWaveReach * static_cast<float>(_explosionRadius),
                     ExplosionStep::kAreaWaveForce);
  // A bomb that stands in no cell has already played its sound and pushed the chips around it, but
  // it adds no coin and hits nothing.
  Slot* slot = GetSlot();
  if (!slot) co_return;

  ExplosionStep::AddCoin(*this);
  const Vec2i position = slot->Position;
  if (Animator) Animator->Play(kDestroying);
  if (NativeAnimator) NativeAnimator->Play(kDestroying);
  // Gathered once, before the first hit, so that both events and the loop below work from the same
  // list.
  CollectAffectedSlots(position);
  Project::OnAttackedSlots->Raise(_affectedSlots);
  Project::BeforeExplosion->Raise(this, _affectedSlots, position);
  if (Explosion) {
    Explosion->GetNode().SetActive(true);
    Explosion->Play();
  }
  const std::optional<int> matchDate = ExplosionStep::MatchDate(*this);
  for (Slot* cell : _affectedSlots) ExplosionStep::HitCell(*cell, matchDate);

  // Without an animator the condition holds from the start.
  co_await WaitUntil([this] { return !Animator || Animator->IsComplete(kDestroying); });
  if (NativeAnimator) co_await NativeAnimator->Wait(kDestroying);
}

void SimpleBomb::CollectAffectedSlots(Vec2i position) {
  _affectedSlots.clear();
  const ember::SlotManager& slots = SlotManager();
  for (const Vec2i& cell : AreaBlastReach(position, _explosionRadius)) {
    if (Slot* slot = slots.GetSlot(cell)) _affectedSlots.push_back(slot);
  }
  if (Slot* own = GetSlot()) _affectedSlots.push_back(own);
}

}  // namespace ember
