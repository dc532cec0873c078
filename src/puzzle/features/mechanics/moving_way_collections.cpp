/*
 * Describes the fields of the way records and resolves their positions to cells of the board.
 * ForEachWayInPlay numbers the ways, has CellsOf look up the cells of each, and passes on those
 * that resolve completely.
 */
#include "puzzle/features/mechanics/moving_way_collections.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/data/field_types.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"

namespace ember {

void MovingWay::Describe(Fields& fields) {
  // The strings are the keys of the stored JSON, so a key can change only together with the
  // records.
  fields("Index", Index);
  fields("Positions", Positions);
  fields("MoveDistance", MoveDistance);
  fields("MovesToSkip", MovesToSkip);
}

void MovingWayCollections::Describe(Fields& fields) { fields("Ways", Ways); }

namespace {

/// The way's cells, or none when it leaves the cells in play.
std::vector<Slot*> CellsOf(const MovingWay& way, int number, SlotManager& slots, std::string_view kind,
                           bool eachCellOnce) {
  std::vector<Slot*> cells;
  for (const Vec2i& position : way.Positions) {
    Slot* slot = slots.All.Get(position);
    const bool isRepeated = eachCellOnce && std::ranges::find(cells, slot) != cells.end();
    if (!slot || !slot->IsActiveSlot || isRepeated) {
      EngineLog::Warning(fmt::format("{} way {} is left out: ({}, {}) is no cell in play{}", kind, number, position.x,
                                     position.y, eachCellOnce ? ", or is named twice" : ""));
      // One bad position drops the whole way, as a shortened one would join cells that are not
      // neighbours in the record.
      return {};
    }
    cells.push_back(slot);
  }
  return cells;
}

}  // namespace

void ForEachWayInPlay(
    const MovingWayCollections& record, SlotManager& slots, std::string_view kind, bool eachCellOnce,
    const std::function<void(const MovingWay& way, int number, const std::vector<Slot*>& cells)>& use) {
  int number = 0;
  for (const MovingWay& way : record.Ways) {
    // Counted before the length check, so the number is the place in the record: after a one-cell
    // way, the next is still way 2.
    ++number;
    if (way.Positions.size() < 2) continue;
    const std::vector<Slot*> cells = CellsOf(way, number, slots, kind, eachCellOnce);
    if (!cells.empty()) use(way, number, cells);
  }
}

}  // namespace ember
