/// A widget that shows something. A subclass paints whatever mesh it likes, in its node's space.
#pragma once

#include "engine/widgets/widget.h"

namespace ember {

class UiGraphic : public Widget {
 public:
  Rgba color;
  bool isGrey = false;
  /// Whether its rectangle catches fingers, however transparent it is.
  bool raycastTarget = true;

  void Paint(Painter& painter, const UiLook& look) const final;
  bool CatchesPointer() const final { return raycastTarget; }
  void Describe(Fields& fields) override;

 protected:
  /// The graphic's own colour and greyness, with what it inherits.
  struct Ink {
    Rgba color;
    bool isGrey = false;
    float restingPixelsPerUnit = 1;
  };

  virtual void PaintGraphic(Painter& painter, const Ink& ink) const = 0;
};

}  // namespace ember
