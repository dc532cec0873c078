/*
 * Places a sprite or a mask around its node's origin and hands the area to the painter. Both work
 * in the node's space: the bounds are computed there, and the node's world matrix carries them
 * into the world.
 */
#include "engine/graphics/sprite_renderer.h"

#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

/// Leaves `max` below `min` along a mirrored axis.
Rect DrawnArea(const SpriteRenderer& renderer) {
  const SpriteFacts& sprite = *renderer.sprite;
  const Vec2 mirror(renderer.flipX ? -1 : 1, renderer.flipY ? -1 : 1);
  // A negative size mirrors about the pivot. With pivot 0.25 and width 4 the area runs from -1 to
  // 3; flipped, it runs from 1 to -3.
  return sprite.AroundPivot(mirror * (renderer.fit == SpriteFit::Natural ? sprite.WorldSize() : renderer.size));
}

}  // namespace

Rect SpriteRenderer::LocalBounds() const {
  if (!sprite) return {};
  const Rect area = DrawnArea(*this);
  // Puts the corners of a mirrored area back in order; `Draw` passes them on unsorted, which is
  // how the flip reaches the painter.
  return {glm::min(area.min, area.max), glm::max(area.min, area.max)};
}

void SpriteRenderer::Draw(Painter& painter) const {
  if (!sprite) return;
  const Brush brush{.sprite = sprite, .blend = blend, .isGrey = isGrey};
  switch (fit) {
    case SpriteFit::Natural:
      return painter.Fill(brush, DrawnArea(*this), color);
    case SpriteFit::Sliced:
      // The scale is world units per sprite pixel: at 100 pixels per unit, a border of 20 pixels
      // is 0.2 wide.
      return painter.FillSliced(brush, DrawnArea(*this), 1 / sprite->pixelsPerUnit, color);
    case SpriteFit::Tiled:
      return painter.FillTiled(brush, DrawnArea(*this), sprite->WorldSize(), color);
  }
}

std::optional<Rect> SpriteRenderer::WorldBounds() const {
  return TransformedBounds(GetNode().WorldMatrix(), LocalBounds());
}

void SpriteRenderer::Describe(Fields& fields) {
  Drawable::Describe(fields);
  fields("sprite", sprite);
  fields("color", color);
  fields("flipX", flipX);
  fields("flipY", flipY);
  fields("fit", fit);
  fields("size", size);
  fields("blend", blend);
  fields("isGrey", isGrey);
}

void SpriteMask::Range::Describe(Fields& fields) {
  fields("layer", layer);
  fields("backOrder", backOrder);
  fields("frontOrder", frontOrder);
}

// The back order is left out and the front order included: 2 and 5 reach 3, 4 and 5. Equal orders
// reach nothing.
bool SpriteMask::Reaches(const Drawable& drawable) const {
  return !range || (drawable.sortingLayer == range->layer && drawable.sortingOrder > range->backOrder &&
                    drawable.sortingOrder <= range->frontOrder);
}

Rect SpriteMask::LocalBounds() const {
  if (!sprite) return Rect::Around({0, 0}, size.value_or(Vec2(0)));
  return sprite->AroundPivot(size.value_or(sprite->WorldSize()));
}

void SpriteMask::PaintShape(Painter& painter) const {
  painter.SetTransform(GetNode().WorldMatrix());
  // The test on `sprite` matters, since following an empty handle throws.
  painter.FillSliced({.sprite = sprite}, LocalBounds(), sprite ? 1 / sprite->pixelsPerUnit : 1);
}

void SpriteMask::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("sprite", sprite);
  fields("size", size);
  fields("range", range);
}

}  // namespace ember
