/*
 * Brings the renderers below a node to one blend mode and logs each change.
 */
#include "debug/editor/sprites_fixer.h"

#include <string>
#include <vector>

#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_fields.h"
#include "foundation/log.h"

namespace ember {

int SpritesFixer::FixSprites() {
  const std::vector<SpriteRenderer*> renderers = GetNode().GetAllInChildren<SpriteRenderer>(Among::All);
  Log::Message("Amount of Sprites - " + std::to_string(renderers.size()));
  int fixed = 0;
  for (SpriteRenderer* renderer : renderers) {
    // Skipping the matching ones keeps the count to real changes: with five renderers of which two
    // differ, it logs 5, returns 2, and returns 0 when run again.
    if (renderer->blend == gameSprite) continue;
    renderer->blend = gameSprite;
    Log::Message("Sprite - " + renderer->GetNode().name + " --- Fixed");
    ++fixed;
  }
  Log::Message("TOTAL fixed = " + std::to_string(fixed));
  return fixed;
}

void SpritesFixer::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("gameSprite", gameSprite);
  fields.Action("FixSprites", this, &SpritesFixer::FixSprites);
}

}  // namespace ember
