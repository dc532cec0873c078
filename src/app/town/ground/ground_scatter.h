/// One small picture at many places of the ground, for what is too low to hide anybody: flowers, pebbles, shells.
#pragma once

#include <vector>

#include "engine/graphics/drawable.h"
#include "engine/graphics/sprite_ref.h"

namespace ember {

class GroundScatter final : public Drawable {
 public:
  SpriteRef sprite;
  /// In isometric coordinates.
  std::vector<Vec2> places;

  void Draw(Painter& painter) const override;
  void Describe(Fields& fields) override;
};

}  // namespace ember
