/*
 * Places children line by line at their own sizes, inside a block measured in cells of cellSize.
 * ArrangeChildren first has Measure align that block, then moves a pen along each line and wraps
 * when the next child does not fit.
 */
#include "ui/layout/flow_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/data/field_types.h"

namespace ember {

void FlowLayoutGroup::Describe(Fields& fields) {
  LayoutGroup::Describe(fields);
  fields("cellSize", cellSize);
  fields("spacing", spacing);
  fields("horizontal", horizontal);
  fields("startCorner", startCorner);
}

void FlowLayoutGroup::AddInputs(LayoutDigest& digest) const {
  LayoutGroup::AddInputs(digest);
  digest.Add(cellSize, spacing, horizontal, startCorner);
}

SizeWish FlowLayoutGroup::Wish(Axis axis) const {
  // Asks for a roughly square block: 10 members give a width of 4 cells. The height asks for a
  // single cell.
  const int cells = axis == kAcross ? static_cast<int>(std::ceil(std::sqrt(Members().size()))) : 1;
  return {.minimum = padding.Total(axis) + cellSize[axis], .preferred = padding.Total(axis) + Span(axis, cells)};
}

int FlowLayoutGroup::CellsThatFit(Axis axis) const {
  constexpr float kSlack = 0.001f;
  const float step = cellSize[axis] + spacing[axis];
  if (step <= 0) return std::numeric_limits<int>::max();
  // The last cell needs no gap after it, so one spacing is added: 320 with cells of 100 and gaps
  // of 10 gives 330 / 110, or 3. The slack keeps a rounding error from losing the third cell.
  return std::max(1, static_cast<int>((InnerSize(axis) + spacing[axis] + kSlack) / step));
}

FlowLayoutGroup::Block FlowLayoutGroup::Measure(int count) const {
  const int columns = std::min(CellsThatFit(kAcross), count);
  // Rounds up, so 7 members in 3 columns take 3 rows. The count must be above 0, or this divides
  // by zero, which is why ArrangeChildren returns early without members.
  const int rows = std::min(CellsThatFit(kDown), (count + columns - 1) / columns);
  const Vec2 span(Span(kAcross, columns), Span(kDown, rows));
  return {.start = {StartOffset(kAcross, span.x), StartOffset(kDown, span.y)}, .span = span};
}

bool FlowLayoutGroup::RunsBackwards(Axis axis) const {
  if (axis == kAcross) return startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  return startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
}

void FlowLayoutGroup::ArrangeChildren(Axis) {
  const std::vector<Node*> members = Members();
  if (members.empty()) return;
  const Axis along = horizontal ? kAcross : kDown;
  const Axis sideways = horizontal ? kDown : kAcross;
  const Block block = Measure(static_cast<int>(members.size()));

  Vec2 pen(0, 0);
  float lineThickness = 0;
  for (Node* member : members) {
    const Vec2 size = member->Size();
    // The first child never wraps, so one that is too long for a line does not leave an empty line
    // before it.
    if (member != members.front() && pen[along] + size[along] + spacing[along] > InnerSize(along)) {
      pen[along] = 0;
      // Moves on by the thickest child of the finished line and resets the thickness for the next:
      // 40 and 60 with a gap of 10 move the pen by 70.
      pen[sideways] += std::exchange(lineThickness, 0.0f) + spacing[sideways];
    }
    for (const Axis axis : {kAcross, kDown}) {
      // Mirrored within the block: in a span of 320, a first child of 100 starts at 220 and ends
      // flush with the far edge.
      const float fromStart = RunsBackwards(axis) ? block.span[axis] - pen[axis] - size[axis] : pen[axis];
      Place(*member, axis, block.start[axis] + fromStart, size[axis]);
    }
    pen[along] += size[along] + spacing[along];
    lineThickness = std::max(lineThickness, size[sideways]);
  }
}

}  // namespace ember
