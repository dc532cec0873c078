/// Recolours one picture on its node for a chip colour: it tints the picture, or swaps its sprite for the colour's.
/// Contents, effects, counters and highlights all take their colour through it.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"
#include "puzzle/board/item_color.h"

namespace ember {

class SetSpriteColor final : public Behaviour {
 public:
  /// What it recolours on its node: a sprite, an image, a label, a particle emitter or a trail.
  enum class Target { Sprite, Image, Text, ParticleSystem, TrailRenderer };
  enum class Action { ChangeColor, ChangeSprite };

  struct SpriteInfo {
    ItemColor Color = ItemColor::Red;
    SpriteRef Sprite;

    void Describe(Fields& fields);
  };

  Target TargetType = Target::Sprite;
  Action ActionType = Action::ChangeColor;
  std::vector<SpriteInfo> Sprites;

  /// White for a target that has none.
  Rgba GetColor();
  void SetColor(Rgba color);
  /// Empty for a target that shows no sprite.
  SpriteRef GetSprite();
  void SetSprite(const SpriteRef& sprite);

  /// Tints with the colour's red, green and blue, and its alpha only when asked; or shows the colour's sprite.
  void SetColor(ItemColor itemColor, bool changeAlpha);
  /// The sprite listed for the colour when it swaps sprites; empty otherwise.
  SpriteRef GetSprite(ItemColor itemColor) const;

  void Describe(Fields& fields) override;

 private:
  /// The target on its node, found on first use.
  Behaviour* Component();
  const SpriteInfo* Find(ItemColor itemColor) const;

  Ref<Behaviour> _component;
};

}  // namespace ember
