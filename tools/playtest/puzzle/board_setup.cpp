/*
 * Resolves a cell and a content name against the running level and hands both to the level's own
 * field assistant, turning each failed step into a `std::runtime_error`.
 */
#include "playtest/puzzle/board_setup.h"

#include <stdexcept>
#include <string>

#include <fmt/core.h>

#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"

namespace ember::playtest {

void PutOnBoard(std::string_view name, Vec2i cell) {
  RunTimeData* hub = RunTimeData::SharedInstance();
  // All three parts are checked up front, since the lines below dereference them unchecked.
  if (!hub || !hub->SlotManager || !hub->FieldAssistant || !hub->Content) throw std::runtime_error("no level runs");
  Slot* slot = hub->SlotManager->AllActive.Get(cell);
  if (!slot) throw std::runtime_error(fmt::format("({}, {}) is not a cell in play", cell.x, cell.y));
  ASlotContent* prefab = hub->Content->GetPrefab<ASlotContent>(name);
  if (!prefab) throw std::runtime_error(fmt::format("the level knows no content \"{}\"", name));
  // Reached only with a slot and a prefab in hand, so a wrong cell or name throws before anything
  // is added.
  if (!hub->FieldAssistant->Add(prefab, slot, ItemColor::Unknown, true)) {
    throw std::runtime_error(fmt::format("({}, {}) did not take \"{}\"", cell.x, cell.y, name));
  }
}

}  // namespace ember::playtest
