/*
 * Lays a label out in font units and shrinks the drawing by `pixelsPerUnit`, so that it fits its
 * node's rectangle.
 */
#include "engine/text/world_text.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/painter.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void WorldText::Draw(Painter& painter) const {
  if (color.a <= 0) return;
  painter.SetTransform(glm::scale(GetNode().WorldMatrix(), Vec3(1 / pixelsPerUnit)));
  PaintText(painter, color, /*isGrey=*/false, /*restingPixelsPerUnit=*/1);
}

void WorldText::Describe(Fields& fields) {
  Drawable::Describe(fields);
  DescribeText(fields);
  fields("color", color);
  fields("pixelsPerUnit", pixelsPerUnit);
}

Rect WorldText::TextArea() const {
  // Undoes the scale of Draw: a node 2 units wide gives 200 to the layout at 100.
  const Rect& area = GetNode().LocalRect();
  return {area.min * pixelsPerUnit, area.max * pixelsPerUnit};
}

}  // namespace ember
