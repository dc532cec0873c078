/// Layouts that place the active children of their node in sibling order: in a row, a column or a grid.
#pragma once

#include <vector>

#include "engine/text/alignment.h"
#include "engine/widgets/layout/layout_controller.h"

namespace ember {

struct Padding {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  float Leading(Axis axis) const { return axis == kAcross ? left : top; }
  float Total(Axis axis) const { return axis == kAcross ? left + right : top + bottom; }

  void Describe(Fields& fields);
};

class LayoutGroup : public LayoutController, public LayoutSource {
 public:
  Padding padding;
  Alignment alignment = Alignment::Center;

  void AddInputs(LayoutDigest& digest) const override;
  void Describe(Fields& fields) override;

 protected:
  /// The children that take part.
  std::vector<Node*> Members() const;
  /// The room inside the padding.
  float InnerSize(Axis axis) const { return GetNode().Size()[axis] - padding.Total(axis); }
  /// Where something of this size begins when it is aligned, from the left or the top edge.
  float StartOffset(Axis axis, float size) const;
  /// Anchors a child to the upper left corner and puts it `offset` from the left or the top edge.
  static void Place(Node& child, Axis axis, float offset, float size);
};

/// What rows and columns share.
class LineLayout : public LayoutGroup {
 public:
  float spacing = 0;
  /// Whether children get the size that they ask for, as far as there is room. Otherwise they keep their own, unless a
  /// `LayoutItem` gives a preferred one.
  bool controlsWidth = false;
  bool controlsHeight = false;
  /// Whether all children share the spare room: by growing where their size is controlled, else by moving apart.
  bool expandsWidth = false;
  bool expandsHeight = false;

  SizeWish Wish(Axis axis) const override;
  void ArrangeChildren(Axis axis) override;
  void AddInputs(LayoutDigest& digest) const override;
  void Describe(Fields& fields) override;

 protected:
  explicit LineLayout(Axis direction) : _direction(direction) {}

 private:
  bool Controls(Axis axis) const { return axis == kAcross ? controlsWidth : controlsHeight; }
  SizeWish MemberWish(const Node& member, Axis axis) const;
  void ArrangeInLine(Axis axis);
  void ArrangeSideways(Axis axis);
  void PlaceInSlot(Node& member, Axis axis, const SizeWish& wish, float offset, float slotSize) const;

  Axis _direction;
};

class RowLayout final : public LineLayout {
 public:
  RowLayout() : LineLayout(kAcross) {}
};

class ColumnLayout final : public LineLayout {
 public:
  ColumnLayout() : LineLayout(kDown) {}
};

/// Cells of one size, filled row by row. A last row that is not full is aligned by itself.
class GridLayout final : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  /// 0 for as many as fit.
  int columns = 0;

  SizeWish Wish(Axis axis) const override;
  void ArrangeChildren(Axis axis) override;
  void AddInputs(LayoutDigest& digest) const override;
  void Describe(Fields& fields) override;

 private:
  int ColumnCount() const;
  /// The length of so many cells.
  float Span(Axis axis, int cells) const;
};

}  // namespace ember
