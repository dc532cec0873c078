/// The border pieces that frame the edge of the board around a cell.
#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace ember {

class Fields;
class Node;

/// The border pieces of a cell's template, all hidden there. `Apply` only ever shows pieces; `Reset` hides them.
struct SlotBorders {
  /// Upper end, middle, lower end.
  std::vector<Ref<Node>> leftSide;
  std::vector<Ref<Node>> rightSide;
  /// Left end, middle, right end.
  std::vector<Ref<Node>> topSide;
  std::vector<Ref<Node>> bottomSide;
  Ref<Node> leftTop_inObject;
  Ref<Node> rightTop_inObject;
  Ref<Node> rightBottom_inObject;
  Ref<Node> leftBottom_inObject;
  Ref<Node> leftTopObject;
  Ref<Node> rightTopObject;
  Ref<Node> rightBottomObject;
  Ref<Node> leftBottomObject;

  /// Each flag tells whether the neighbour on that side is in play.
  void Apply(bool left, bool right, bool top, bool bottom, bool leftTop, bool leftBottom, bool rightTop,
             bool rightBottom);
  void Reset();
  void Describe(Fields& fields);
};

}  // namespace ember
