/// Places children of any size like words, in lines that wrap. `cellSize` is only the guess by which the whole is
/// measured and aligned.
#pragma once

#include "engine/widgets/layout/layout_group.h"

namespace ember {

class FlowLayoutGroup final : public LayoutGroup {
 public:
  FlowLayoutGroup() { alignment = Alignment::TopLeft; }

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  /// False makes columns.
  bool horizontal = true;

  SizeWish Wish(Axis axis) const override;
  void ArrangeChildren(Axis axis) override;
  void AddInputs(LayoutDigest& digest) const override;
  void Describe(Fields& fields) override;

 private:
  int CellsThatFit(Axis axis) const;
  float Span(Axis axis, int cells) const {
    return static_cast<float>(cells) * (cellSize[axis] + spacing[axis]) - spacing[axis];
  }
  Vec2 Start(int count) const;
};

}  // namespace ember
