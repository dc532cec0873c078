/*
 * Groups sprite renderers by sprite, then writes each group's sprite back to its members.
 */
#include "debug/editor/sprite_replacer.h"

#include <algorithm>

#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_fields.h"
#include "foundation/log.h"

namespace ember {

void SpriteReplacer::GetSprite() {
  SpriteRendererDict.clear();
  // Renderers 1, 2, 3 showing A, B, A give two groups: A with 1 and 3, B with 2.
  for (SpriteRenderer* renderer :
       GetNode().GetAllInChildren<SpriteRenderer>(IncludeInactive ? Among::All : Among::Active)) {
    const auto group = std::ranges::find(SpriteRendererDict, renderer->sprite, &Pair::Sprite);
    if (group != SpriteRendererDict.end()) {
      group->SpriteRenderers.emplace_back(renderer);
    } else {
      SpriteRendererDict.push_back(Pair{{}, renderer->sprite, {Ref<SpriteRenderer>(renderer)}});
    }
  }
}

// The groups stay as they are afterwards, so a group can be given yet another sprite without
// calling GetSprite again.
void SpriteReplacer::ReplaceSprite() {
  for (const Pair& pair : SpriteRendererDict) {
    for (const Ref<SpriteRenderer>& renderer : pair.SpriteRenderers) {
      // A reference whose renderer is gone is skipped.
      if (renderer) renderer->sprite = pair.Sprite;
    }
  }
}

void SpriteReplacer::OnSpriteChange(SpriteRef /*sprite*/) { Log::Message("You change sprite!"); }

void SpriteReplacer::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("IncludeInactive", IncludeInactive);
  fields.Action("GetSprite", this, &SpriteReplacer::GetSprite);
  fields.Action("ReplaceSprite", this, &SpriteReplacer::ReplaceSprite);
}

}  // namespace ember
