/*
 * Supplies the flight for its base class: picks the cell, takes a bomb from the catalogue, colours
 * it and launches it, answering whether it flew.
 */
#include "puzzle/boosters/riddle_booster.h"

#include "engine/core/engine_log.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/ui/hud/info.h"

namespace ember {

bool RiddleBooster::FlyChips() {
  if (!HasTargets()) return false;
  const Ref<Slot> target = TakeRandomTarget();
  // The chip that gives way is noted here and handed to `Launch` along with the bomb.
  const Ref<AChip> replaced = target ? target->Chip() : nullptr;
  AChip* bomb = Content().Emit<AChip>(kBombName);
  if (!bomb) {
    EngineLog::Warning("The puzzle's catalogue has no riddle bomb");
    return false;
  }
  if (!target) return false;
  ASlotContent::Repaint(*bomb, M3Random::RandomElement(ItemColorUtils::PhysicalColors()));
  Launch(*bomb, Info().RiddleBoosterStart.Get(), *target, replaced);
  return true;
}

}  // namespace ember
