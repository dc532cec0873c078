/// Swaps a sprite in bulk below one object: `GetSprite` groups the sprite renderers by the sprite they show, a
/// developer gives a group another sprite, and `ReplaceSprite` puts each group's sprite on all its renderers. Nothing
/// in the running game calls it; it is a tool for whoever reworks a scene's art.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class SpriteRenderer;

class SpriteReplacer final : public Behaviour {
 public:
  struct Pair {
    Event<SpriteRef> OnSpriteChange;
    /// The group's sprite, which `ReplaceSprite` puts on its renderers; empty for renderers that show none.
    SpriteRef Sprite;
    std::vector<Ref<SpriteRenderer>> SpriteRenderers;
  };

  /// Whether renderers on inactive objects are grouped too.
  bool IncludeInactive = false;
  std::vector<Pair> SpriteRendererDict;

  /// Groups every sprite renderer at and below this node, in the tree's order, by its sprite.
  void GetSprite();
  /// Gives every renderer its group's sprite.
  void ReplaceSprite();
  void Apply() {}
  void OnSpriteChange(SpriteRef sprite);

  void Describe(Fields& fields) override;
};

}  // namespace ember
