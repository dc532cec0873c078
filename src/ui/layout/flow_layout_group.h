/// Places children of any size like words, in lines that wrap. `cellSize` is only the guess by which the whole is
/// measured and aligned. `startCorner` is where the first child goes: lines then run away from it, so that a column
/// at the right edge of the screen can wrap towards the middle.
#pragma once

#include "engine/widgets/layout/layout_group.h"

namespace ember {

class FlowLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };

  FlowLayoutGroup() { alignment = Alignment::TopLeft; }

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  /// False makes columns.
  bool horizontal = true;
  Corner startCorner = Corner::UpperLeft;

  SizeWish Wish(Axis axis) const override;
  void ArrangeChildren(Axis axis) override;
  void AddInputs(LayoutDigest& digest) const override;
  void Describe(Fields& fields) override;

 private:
  int CellsThatFit(Axis axis) const;
  float Span(Axis axis, int cells) const {
    return static_cast<float>(cells) * (cellSize[axis] + spacing[axis]) - spacing[axis];
  }
  /// The aligned block of cells by which the whole is placed: where it begins, and how long it is on each axis.
  struct Block {
    Vec2 start;
    Vec2 span;
  };
  Block Measure(int count) const;
  /// Whether lines and their children run from the right or the bottom edge of the block.
  bool RunsBackwards(Axis axis) const;
};

}  // namespace ember
