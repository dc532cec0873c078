/// The record of the ways along which conveyors move contents and pets walk, kept as JSON text in a parameter of their
/// level extension ("PlatformPath", "BeeWay"):
///
///     {"Ways": [{"Positions": [[1, 1], [1, 2], [2, 2], [2, 1]], "MoveDistance": 1, "MovesToSkip": 0}]}
///
/// A position is a cell of the grid, written as the level records write cells.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace ember {

class Fields;
class Slot;
class SlotManager;

struct MovingWay {
  int Index = -1;
  /// The cells in the way's order.
  std::vector<Vec2i> Positions;
  /// One-cell steps for each time the way moves.
  int MoveDistance = 1;
  /// Times the way stays still between two moves.
  int MovesToSkip = 0;

  void Describe(Fields& fields);
};

struct MovingWayCollections {
  std::vector<MovingWay> Ways;

  void Describe(Fields& fields);
};

/// Calls `use` with each way of `record` that is two cells long or more and lies on cells in play, with its number in
/// the record (from 1) and its cells. A way that leaves the cells in play, or with `eachCellOnce` names a cell twice,
/// is logged as "<kind> way <number> is left out" and skipped.
void ForEachWayInPlay(
    const MovingWayCollections& record, SlotManager& slots, std::string_view kind, bool eachCellOnce,
    const std::function<void(const MovingWay& way, int number, const std::vector<Slot*>& cells)>& use);

}  // namespace ember
