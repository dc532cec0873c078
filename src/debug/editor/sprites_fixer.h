/// Gives every sprite renderer below one object the same way of being drawn. Sprite renderers here have no material
/// of their own; what a material chose for them is the blend, so that is what `gameSprite` sets. Nothing in the
/// running game calls it; it is a tool for whoever reworks a scene's art.
#pragma once

#include "engine/graphics/painter.h"
#include "engine/scene/behaviour.h"

namespace ember {

class SpritesFixer final : public Behaviour {
 public:
  BlendMode gameSprite = BlendMode::Normal;

  /// Sets `gameSprite` on every sprite renderer at and below this node, inactive ones included, that has another,
  /// and answers how many it changed.
  int FixSprites();

  void Describe(Fields& fields) override;
};

}  // namespace ember
