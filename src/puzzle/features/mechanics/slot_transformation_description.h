/// The timed moves of one board position: after a turn whose number of moves made is due, the cell that stands at
/// `Target` slides, with all it holds, to another position. A level writes them as the JSON text of a cell's
/// "SlotTransformation" setting:
///
///     {"Transformations": [{"NextSlot": [4, 2], "Start": 1, "Repeat": 2, "RepeatAmount": 0, "Priority": 0}]}
///
/// A move runs at the move counts `Start`, `Start` + `Repeat`, …, `Start` + `RepeatAmount` × `Repeat`, or every
/// `Repeat` moves for good when `RepeatAmount` is 0. When several are due, the highest `Priority` wins, and among
/// equals the one listed last.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace ember {

class Fields;

struct TransformationDescription {
  /// Where the cell goes.
  Vec2i NextSlot{0, 0};
  /// Moves between runs, at least 1.
  int Repeat = 1;
  /// The first move count at which it runs.
  int Start = 1;
  /// How many more runs after the first; 0 for no end.
  int RepeatAmount = 1;
  int Priority = 0;

  std::string ToString() const;
  void Describe(Fields& fields);
};

struct SlotTransformationDescription {
  /// The position whose cell moves; set from the cell the rule stands on.
  Vec2i Target{0, 0};
  std::vector<TransformationDescription> Transformations;

  /// The rule of a cell's text. What cannot be read gives no moves, and a `Repeat` below 1 is taken as 1; each is
  /// logged with `source`.
  static SlotTransformationDescription Read(std::string_view text, const std::string& source);

  void Describe(Fields& fields);
};

}  // namespace ember
