/*
 * Collects the sprites anew on each call and overwrites their sorting orders, so added or moved
 * sprites find their place at the next one.
 */
#include "app/town/helpers/automatic_sprite_renderer_resorter.h"

#include <algorithm>

#include "engine/data/field_types.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/node.h"

namespace ember {

void AutomaticSpriteRendererResorter::Resort() {
  SpriteRenderers = GetNode().GetAllInChildren<SpriteRenderer>(Among::All);
  // Heights 3, 1, 2 get the orders 0, 2, 1. Being stable, it keeps sprites of equal height in the
  // order they were found.
  std::ranges::stable_sort(SpriteRenderers, std::greater(),
                           [](const SpriteRenderer* sprite) { return sprite->GetNode().Position().y; });
  for (std::size_t order = 0; order < SpriteRenderers.size(); ++order) {
    SpriteRenderers[order]->sortingOrder = static_cast<int>(order);
  }
}

void AutomaticSpriteRendererResorter::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("isWorking", isWorking);
}

}  // namespace ember
