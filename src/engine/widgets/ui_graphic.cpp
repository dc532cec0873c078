/*
 * Skips a wholly transparent graphic, and otherwise multiplies its alpha by the inherited one: 0.5
 * under 0.5 paints at 0.25. Greyness from either side is enough.
 */
#include "engine/widgets/ui_graphic.h"

#include "engine/scene/scene_fields.h"

namespace ember {

void UiGraphic::Paint(Painter& painter, const UiLook& look) const {
  if (color.a <= 0) return;
  PaintGraphic(painter, {color.WithAlpha(color.a * look.alpha), isGrey || look.isGrey, look.restingPixelsPerUnit});
}

void UiGraphic::Describe(Fields& fields) {
  Widget::Describe(fields);
  fields("color", color);
  fields("isGrey", isGrey);
  fields("raycastTarget", raycastTarget);
}

}  // namespace ember
