/*
 * Replaces the shared cell limit in `Slot::interactive` when its step runs, where no value means
 * no limit and an empty list shuts every cell.
 */
#include "puzzle/ui/tutorial/actions/action_limit_interaction.h"

#include "puzzle/board/slots/slot.h"
#include "puzzle/ui/tutorial/actions/script_values.h"

namespace ember {

void ActionLimitInteraction::Serialize(pugi::xml_node& element) const {
  // An empty list needs no attribute: `Read` leaves the default, also empty, in place.
  if (!slots.empty()) script_values::Write(element, "slots", slots);
  script_values::Write(element, "disable", disable);
}

void ActionLimitInteraction::Deserialize(const pugi::xml_node& element) {
  script_values::Read(element, "slots", slots);
  script_values::Read(element, "disable", disable);
}

Routine ActionLimitInteraction::Logic() {
  if (disable) {
    *Slot::interactive = std::nullopt;
  } else {
    *Slot::interactive = slots;
  }
  co_return;
}

void ActionLimitInteraction::OnDialogueStart() { *Slot::interactive = std::vector<Vec2i>{}; }

}  // namespace ember
