/*
 * Projects the places anew on every draw and paints the same picture at those in view, so a
 * changed list shows at the next draw.
 */
#include "app/town/ground/ground_scatter.h"

#include "engine/graphics/painter.h"
#include "engine/iso/iso_world.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void GroundScatter::Draw(Painter& painter) const {
  const IsoProjection projection = IsoWorld::ProjectionAt(GetNode());
  // Worked out once around the pivot; each place then only shifts it.
  const Rect picture = sprite->AroundPivot(sprite->WorldSize());
  painter.SetTransform(Mat4(1));
  for (const Vec2& place : places) {
    const Vec2 seen = projection.ToWorld({place, 0});
    const Rect area{picture.min + seen, picture.max + seen};
    if (painter.IsVisible(area)) painter.Fill({.sprite = sprite}, area);
  }
}

void GroundScatter::Describe(Fields& fields) {
  Drawable::Describe(fields);
  fields("sprite", sprite);
  fields("places", places);
}

}  // namespace ember
