/*
 * Sets the bonus that the `Airplane` class shares among its objects, and books the booster when
 * the player chose it.
 */
#include "puzzle/boosters/prelevel/two_airplanes_presession_booster_reaction.h"

#include "puzzle/board/match3_root.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/boosters/prelevel/presession_booster_use.h"
#include "puzzle/features/bombs/airplane.h"

namespace ember {

Routine TwoAirplanesPresessionBoosterReaction::React(SlotManager& /*slotManager*/) {
  // Once granted, later turns stop here, so the booster is booked once and the bonus is not
  // switched off again.
  if (used) co_return;
  const PresessionBoosterUse& use = PresessionBoosterUse::TwoAirplanes;
  if (!use.IsChosen()) {
    Airplane::SetTwoAirplaneBonus(false);
    co_return;
  }
  Airplane::SetTwoAirplaneBonus(true);
  used = true;
  use.Book(Match3Root->BoosterAssistant());
}

}  // namespace ember
