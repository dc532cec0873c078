/*
 * Explodes a square area in rings around a centre fixed by Prepare. Destroying collects one ring
 * at a time, announces it, hits its cells and locks them against gravity, then waits before the
 * next. The locks pile up in one list that is released after the last ring, or by OnKill if the
 * mix ends sooner.
 */
#include "puzzle/rules/mixes/big_explosion_mix.h"

#include <cstdlib>

#include "puzzle/board/contents/chip.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/rules/mixes/mix_hit.h"

namespace ember {

void BigExplosionMix::Prepare(AChip* firstChip, AChip* secondChip) {
  const Slot* cell = secondChip ? secondChip->GetSlot() : nullptr;
  position = cell ? cell->Position : _position;
  _firstChip = firstChip;
  _secondChip = secondChip;
}

void BigExplosionMix::Prepare(Vec2i pos) {
  AChipMix::Prepare(pos);
  // A pooled mix would otherwise go off where it last did.
  position = pos;
  _firstChip = nullptr;
  _secondChip = nullptr;
}

std::vector<Slot*> BigExplosionMix::RingCells(Vec2i center, int ring) const {
  std::vector<Slot*> cells;
  for (const auto& [cell, slot] : SlotManager().AllActive) {
    if (Utils::EightSideDistanceTo(center, cell) != ring) continue;
    // Both offsets reach the full radius only in the outer ring, so the rings hold 1, 8, 16 and 24
    // - 4 = 20 cells on an open board.
    const bool isFarCorner = std::abs(cell.x - center.x) == kRadius && std::abs(cell.y - center.y) == kRadius;
    if (!isFarCorner) cells.push_back(slot.Get());
  }
  return cells;
}

Routine BigExplosionMix::Destroying() {
  ChipUtils::Explode(SlotManager(), Vec2(GetNode().Position()), kWaveRadius, kWaveForce);
  for (int ring = 0; ring <= kRadius; ++ring) {
    _slotsToCheck = RingCells(position, ring);
    // Listeners hear of the ring once for each chip, before any of its cells is hit.
    Project::BeforeExplosion->Raise(_firstChip.Get(), _slotsToCheck, position);
    Project::BeforeExplosion->Raise(_secondChip.Get(), _slotsToCheck, position);
    Project::OnAttackedSlots->Raise(_slotsToCheck);
    for (Slot* cell : _slotsToCheck) {
      MixHit::HitCell(*cell);
      if (ember::RuntimeContentManager* manager = RuntimeContentManager()) {
        manager->AddContentToGravityLocker(*cell);
        _locked.emplace_back(cell);
      }
    }
    // The list holds raw pointers, so it is emptied before the wait and refilled for the next
    // ring.
    _slotsToCheck.clear();
    co_await WaitForSecondsAsFixedFrames(kRingDelay);
  }
  ReleaseLocks();
}

void BigExplosionMix::ReleaseLocks() {
  ember::RuntimeContentManager* manager = RuntimeContentManager();
  for (const Ref<Slot>& cell : _locked) {
    if (manager && cell) manager->RemoveContentFromGravityLocker(*cell);
  }
  // Emptying the list makes a second call harmless, as when OnKill follows a finished run.
  _locked.clear();
}

void BigExplosionMix::OnKill() {
  ReleaseLocks();
  AChipMix::OnKill();
}

}  // namespace ember
