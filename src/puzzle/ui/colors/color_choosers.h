/// Per-colour lists that a repainter picks from, each indexed by the chip colour's number. A colour with no entry is
/// reported to the game's log and gets a neutral value.
#pragma once

#include <vector>

#include "engine/animation/particles/color_ramp.h"
#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"
#include "puzzle/board/item_color.h"

namespace ember {

class ColorGradientChoser final : public Behaviour {
 public:
  std::vector<ColorRamp> Gradients;

  /// White for a colour without a gradient.
  ColorRamp Get(ItemColor itemColor) const;

  void Describe(Fields& fields) override;
};

/// A particle's or a trail's look is its sprite, so the "materials" here are sprites.
class ColorMaterialChoser final : public Behaviour {
 public:
  std::vector<SpriteRef> ColorMaterials;

  /// Empty for a colour without one.
  SpriteRef Get(ItemColor itemColor) const;

  void Describe(Fields& fields) override;
};

class ColorToSpriteCollection final : public Behaviour {
 public:
  std::vector<SpriteRef> Sprites;

  /// Empty for a colour without one.
  SpriteRef Get(ItemColor itemColor) const;

  void Describe(Fields& fields) override;
};

/// Settings that the lifting of a cell above the dialogue overlay reads for this node's pictures.
class OverrideLayerModiefer final : public Behaviour {
 public:
  bool NextAfterLower = false;
  int OverrideOrderIndex = 0;

  void Describe(Fields& fields) override;
};

}  // namespace ember
