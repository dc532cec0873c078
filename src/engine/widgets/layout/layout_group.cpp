/*
 * Computes how much room rows, columns and grids ask for, and places their members in it. `Wish`
 * reports sizes upwards to whoever holds the layout, and `ArrangeChildren` later divides the size
 * that the node really got, one axis at a time. Both start from `Members` and must use the same
 * member sizes and gaps, or the slots would not add up to what was asked for. Every position ends
 * in `Place`, with offsets counted from the upper left corner.
 */
#include "engine/widgets/layout/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

// Rounds up: 7 members in 3 columns give 6 / 3 + 1 = 3 rows. Zero is handled apart because -1 / 3
// truncates to 0 and would give one row.
int RowsFor(int count, int columns) { return count == 0 ? 0 : (count - 1) / columns + 1; }

const LayoutItem* ItemOf(const Node& node) {
  const LayoutItem* item = node.Get<LayoutItem>();
  return item && item->IsEnabled() ? item : nullptr;
}

/// The size of a child that a layout does not control, counting what the child is about to do to itself.
float OwnSize(const Node& node, Axis axis) {
  if (const FitToContent* fit = node.Get<FitToContent>(); fit && fit->IsEnabled()) {
    if (const std::optional<float> fitted = fit->FittedSize(axis)) return *fitted;
  }
  const LayoutItem* item = ItemOf(node);
  // A negative preferred size means that the item sets none.
  return item && item->Wish(axis).preferred >= 0 ? item->Wish(axis).preferred : node.Size()[axis];
}

}  // namespace

void Padding::Describe(Fields& fields) {
  fields("left", left);
  fields("top", top);
  fields("right", right);
  fields("bottom", bottom);
}

void LayoutGroup::AddInputs(LayoutDigest& digest) const {
  digest.Add(padding.left, padding.top, padding.right, padding.bottom, alignment);
}

void LayoutGroup::Describe(Fields& fields) {
  LayoutController::Describe(fields);
  fields("padding", padding);
  fields("alignment", alignment);
}

std::vector<Node*> LayoutGroup::Members() const {
  std::vector<Node*> members = GetNode().Children();
  std::erase_if(members, [](const Node* child) {
    const LayoutItem* item = ItemOf(*child);
    return !child->IsActiveSelf() || (item && item->ignoresLayout);
  });
  return members;
}

float LayoutGroup::StartOffset(Axis axis, float size) const {
  // A node 220 wide with 10 of padding on both sides has 200 inside; something 80 wide with a
  // leading share of 0.5 starts at 10 + 120 * 0.5 = 70. Content larger than the room gives a
  // negative remainder and can start before the padding.
  return padding.Leading(axis) + (InnerSize(axis) - size) * LeadingShare(alignment)[axis];
}

void LayoutGroup::Place(Node& child, Axis axis, float offset, float size) {
  // The size is read before the anchors change, since the other axis must keep its length. With
  // both anchors in one point, the size delta is the size itself.
  Vec2 newSize = child.Size();
  newSize[axis] = size;
  child.SetAnchors({{0, 1}, {0, 1}});
  child.SetSizeDelta(newSize);

  Vec2 position = child.AnchoredPosition();
  // The position is that of the pivot, and y grows upwards. Offset 10, size 40 and a pivot in the
  // middle give 30 across and -30 down.
  position[axis] = axis == kAcross ? offset + size * child.Pivot().x : -offset - size * (1 - child.Pivot().y);
  child.SetAnchoredPosition(position);
}

SizeWish LineLayout::Wish(Axis axis) const {
  const std::vector<Node*> members = Members();
  const bool isInLine = axis == _direction;
  // Along the line sizes add up; across it the largest member decides.
  const auto merge = [isInLine](float& total, float part) { total = isInLine ? total + part : std::max(total, part); };
  SizeWish total{0, 0, 0};
  for (const Node* member : members) {
    const SizeWish wish = MemberWish(*member, axis);
    merge(total.minimum, wish.minimum);
    merge(total.preferred, wish.preferred);
    merge(total.flexible, wish.flexible);
  }
  const float gaps = isInLine && !members.empty() ? spacing * static_cast<float>(members.size() - 1) : 0;
  total.minimum += gaps + padding.Total(axis);
  total.preferred += gaps + padding.Total(axis);
  return total;
}

void LineLayout::ArrangeChildren(Axis axis) { axis == _direction ? ArrangeInLine(axis) : ArrangeSideways(axis); }

void LineLayout::AddInputs(LayoutDigest& digest) const {
  LayoutGroup::AddInputs(digest);
  digest.Add(spacing, controlsWidth, controlsHeight, expandsWidth, expandsHeight);
}

void LineLayout::Describe(Fields& fields) {
  LayoutGroup::Describe(fields);
  fields("spacing", spacing);
  fields("controlsWidth", controlsWidth);
  fields("controlsHeight", controlsHeight);
  fields("expandsWidth", expandsWidth);
  fields("expandsHeight", expandsHeight);
}

SizeWish LineLayout::MemberWish(const Node& member, Axis axis) const {
  SizeWish wish;
  if (Controls(axis)) {
    wish = WishOf(member, axis);
  } else {
    const float size = OwnSize(member, axis);
    // An equal minimum and preferred size keeps a member that is not controlled from shrinking.
    wish = {size, size, 0};
  }
  if (axis == kAcross ? expandsWidth : expandsHeight) wish.flexible = std::max(wish.flexible, 1.0f);
  return wish;
}

void LineLayout::ArrangeInLine(Axis axis) {
  // The totals include the padding, so they are compared with the full size of the node and not
  // with `InnerSize`.
  const SizeWish total = Wish(axis);
  const float room = GetNode().Size()[axis];
  // How far members get from minimum towards preferred: totals of 100 and 200 in a room of 150
  // give 0.5, and each member gets halfway.
  const float granted = InverseLerp(total.minimum, total.preferred, room);
  const float spare = total.flexible > 0 ? std::max(room - total.preferred, 0.0f) : 0;
  const float used = Lerp(total.minimum, total.preferred, granted) + spare;

  float offset = StartOffset(axis, used - padding.Total(axis));
  for (Node* member : Members()) {
    const SizeWish wish = MemberWish(*member, axis);
    // Spare room is split by flexible weight: 100 spare over weights 1 and 3 gives 25 and 75.
    const float bonus = spare > 0 ? spare * wish.flexible / total.flexible : 0;
    const float slotSize = Lerp(wish.minimum, wish.preferred, granted) + bonus;
    PlaceInSlot(*member, axis, wish, offset, slotSize);
    offset += slotSize + spacing;
  }
}

void LineLayout::ArrangeSideways(Axis axis) {
  const float room = InnerSize(axis);
  for (Node* member : Members()) {
    const SizeWish wish = MemberWish(*member, axis);
    // A flexible member fills the room and others stop at their preferred size, but the minimum
    // wins over both: with a room of 100, a preferred size of 150 and a minimum of 120, the slot
    // is 120 and sticks out.
    const float slotSize = std::max(wish.minimum, wish.flexible > 0 ? room : std::min(room, wish.preferred));
    PlaceInSlot(*member, axis, wish, StartOffset(axis, slotSize), slotSize);
  }
}

void LineLayout::PlaceInSlot(Node& member, Axis axis, const SizeWish& wish, float offset, float slotSize) const {
  const float size = Controls(axis) ? slotSize : wish.preferred;
  // A member that keeps its own size is aligned within its slot: 40 in a slot of 60 with a share
  // of 0.5 moves by 10.
  Place(member, axis, offset + (slotSize - size) * LeadingShare(alignment)[axis], size);
}

SizeWish GridLayout::Wish(Axis axis) const {
  const int count = static_cast<int>(Members().size());
  if (axis == kDown) {
    // The row count depends on the node's present width when `columns` is 0, so the height is
    // right only once the width is set.
    const float height = padding.Total(axis) + Span(axis, RowsFor(count, ColumnCount()));
    return {height, height};
  }
  const float width = padding.Total(axis) + Span(axis, columns > 0 ? std::min(columns, count) : count);
  // Without fixed columns the grid can shrink to a single cell across, and would prefer all
  // members in one row.
  return {columns > 0 ? width : padding.Total(axis) + cellSize.x, width};
}

void GridLayout::ArrangeChildren(Axis axis) {
  const std::vector<Node*> members = Members();
  const int count = static_cast<int>(members.size());
  const int perRow = ColumnCount();
  for (int index = 0; index < count; ++index) {
    const int row = index / perRow;
    // Across, only the cells in this row count: with 7 members and 3 per row, the last row has
    // min(3, 7 - 6) = 1 and is aligned as one cell. Down, the block of all rows is aligned.
    const int cells = axis == kAcross ? std::min(perRow, count - row * perRow) : RowsFor(count, perRow);
    const float place = static_cast<float>(axis == kAcross ? index % perRow : row);
    const float offset = StartOffset(axis, Span(axis, cells)) + place * (cellSize[axis] + spacing[axis]);
    Place(*members[index], axis, offset, cellSize[axis]);
  }
}

void GridLayout::AddInputs(LayoutDigest& digest) const {
  LayoutGroup::AddInputs(digest);
  digest.Add(cellSize, spacing, columns);
}

void GridLayout::Describe(Fields& fields) {
  LayoutGroup::Describe(fields);
  fields("cellSize", cellSize);
  fields("spacing", spacing);
  fields("columns", columns);
}

int GridLayout::ColumnCount() const {
  if (columns > 0) return columns;
  constexpr float kSlack = 0.001f;
  // One gap is added because n cells have n - 1 gaps: 320 wide with cells of 100 and gaps of 10
  // gives 330 / 110 = 3. The slack keeps a rounding error from losing a column that just fits, and
  // the lower bound of 1 keeps `ArrangeChildren` from dividing by zero.
  return std::max(1, RoundToInt(std::floor((InnerSize(kAcross) + spacing.x + kSlack) / (cellSize.x + spacing.x))));
}

float GridLayout::Span(Axis axis, int cells) const {
  // Drops the gap after the last cell; without the check, zero cells would give a negative length.
  return cells > 0 ? static_cast<float>(cells) * (cellSize[axis] + spacing[axis]) - spacing[axis] : 0;
}

}  // namespace ember
