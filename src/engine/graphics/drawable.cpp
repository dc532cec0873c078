/*
 * Lists the stored fields of drawables and sorting groups, and boxes in transformed rectangles.
 */
#include "engine/graphics/drawable.h"

#include "engine/scene/scene_fields.h"

namespace ember {

void Drawable::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("sortingLayer", sortingLayer);
  fields("sortingOrder", sortingOrder);
  fields("masking", masking);
}

void SortingGroup::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("sortingLayer", sortingLayer);
  fields("sortingOrder", sortingOrder);
}

// Absolute columns keep mirrored axes from shrinking the box: a 4 by 2 area turned a quarter gives
// 2 by 4.
Rect TransformedBounds(const Mat4& transform, const Rect& area) {
  const Vec2 size = glm::abs(area.Size());
  return Rect::Around(Vec2(transform * Vec4(area.Center(), 0, 1)),
                      glm::abs(Vec2(transform[0])) * size.x + glm::abs(Vec2(transform[1])) * size.y);
}

}  // namespace ember
