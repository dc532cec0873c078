/// A label of the interface. Its box is its node's rectangle, and it lets fingers through unless told otherwise.
#pragma once

#include "engine/text/text_block.h"
#include "engine/widgets/layout/layout_source.h"
#include "engine/widgets/ui_graphic.h"

namespace ember {

class UiText : public UiGraphic, public TextBlock, public LayoutSource {
 public:
  UiText() { raycastTarget = false; }

  SizeWish Wish(Axis axis) const override;
  void AddInputs(LayoutDigest& digest) const override;
  void Describe(Fields& fields) override;

 private:
  void PaintGraphic(Painter& painter, const Ink& ink) const override;
  Rect TextArea() const override { return GetNode().LocalRect(); }
};

}  // namespace ember
