/*
 * Fills the list of objects to spawn in the constructor and makes a single one of them on request;
 * the turn's reaction uses neither.
 */
#include "puzzle/boosters/prelevel/riddle_with_rockets_presession_booster_reaction.h"

#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/match3_root.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/slots/slot.h"

namespace ember {

RiddleWithRocketsPresessionBoosterReaction::RiddleWithRocketsPresessionBoosterReaction(ember::Match3Root& match3Root)
    : APlacingPresessionBoosterReaction(match3Root) {
  _boostersToSpawn.assign(kRockets, kRocketChip);
  // Comes after the rockets, so the list reads RocketChip, RocketChip, RocketChip, Riddle.
  _boostersToSpawn.emplace_back(kRiddle);
}

Routine RiddleWithRocketsPresessionBoosterReaction::React(SlotManager& /*slotManager*/) { co_return; }

ASlotContent* RiddleWithRocketsPresessionBoosterReaction::CreateProperBooster(const std::string& key,
                                                                              Slot& targetSlot) {
  // Checked before the catalogue is asked, so a name outside the booster's own two does not reach
  // the lookup.
  if (key != kRocketChip && key != kRiddle) return nullptr;
  ASlotContent* reference = Match3Root->Content().GetPrefab<ASlotContent>(key);
  return Match3Root->FieldAssistant().CreateNewContent(reference, &targetSlot, Vec3(0, 0, 0), ItemColor::Unknown);
}

}  // namespace ember
