/// Shows a sprite in its rectangle and draws the sprite's edges out over the whole canvas: a shadow with a window.
#pragma once

#include "engine/graphics/sprite_ref.h"
#include "engine/widgets/ui_graphic.h"

namespace ember {

class ShadowComponent final : public UiGraphic {
 public:
  SpriteRef sprite;

  void Describe(Fields& fields) override;

 private:
  void PaintGraphic(Painter& painter, const Ink& ink) const override;
};

}  // namespace ember
