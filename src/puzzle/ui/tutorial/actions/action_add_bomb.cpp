/*
 * Runs a dialogue step that puts a named chip into a list of board cells, one after another with a
 * pause between them. Serialize and Deserialize carry the name and the cells to and from XML, and
 * Logic is the coroutine that places the chips.
 */
#include "puzzle/ui/tutorial/actions/action_add_bomb.h"

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/ui/tutorial/actions/script_values.h"
#include "puzzle/ui/tutorial/dialogue.h"

namespace ember {

void ActionAddBomb::Serialize(pugi::xml_node& element) const {
  if (!prefabName.empty()) script_values::Write(element, "prefabName", prefabName);
  if (!slots.empty()) script_values::Write(element, "slots", slots);
}

void ActionAddBomb::Deserialize(const pugi::xml_node& element) {
  script_values::Read(element, "prefabName", prefabName);
  script_values::Read(element, "slots", slots);
}

Routine ActionAddBomb::Logic() {
  if (prefabName.empty()) co_return;
  const Ref<Dialogue> owner = root;
  if (!owner || !owner->RunTimeData) co_return;
  // Copied, like the name below, so the loop does not depend on the action's own fields while it
  // is suspended.
  const std::vector<Vec2i> cells = slots;
  const std::string templateName = prefabName;
  bool warned = false;
  for (const Vec2i& cell : cells) {
    // Checked on every pass, because the dialogue may have gone during the pause.
    if (!owner) co_return;
    Slot* slot = owner->SlotManager().All.Get(cell);
    // A cell without a slot is skipped at once, without the pause.
    if (!slot) continue;
    auto* chip = owner->Content().GetPrefab<AChip>(templateName);
    if (chip) {
      // The lesson swaps the chip for the bomb: the player destroyed nothing, and no goal counts it.
      if (AChip* replaced = slot->Chip()) replaced->SetInstantKill();
      // The warning appears once per run, however many cells need the chip; the pause still
      // follows for each of them.
      owner->FieldAssistant().Add(chip, slot, ItemColor::Unknown, true);
    } else if (!std::exchange(warned, true)) {
      EngineLog::Warning("A dialogue asks for the chip " + templateName + ", which the catalogue does not have");
    }
    co_await Seconds{kPlacePause};
  }
}

std::string ActionAddBomb::GetDetails() const {
  return fmt::format("{0} x{1}", prefabName.empty() ? "N/A" : prefabName, slots.size());
}

}  // namespace ember
