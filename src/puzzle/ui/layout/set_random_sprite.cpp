/*
 * Draws one picture at the start and puts it on the node's sprite renderer or image, as TargetType
 * says.
 */
#include "puzzle/ui/layout/set_random_sprite.h"

#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {

void SetRandomSprite::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("TargetType", TargetType);
  fields("Sprites", Sprites);
}

Behaviour* SetRandomSprite::Component() {
  // Once found, the component is kept, even if TargetType changes later.
  if (_component) return _component.Get();
  if (TargetType == Target::Image) {
    _component = GetNode().Get<UiImage>();
  } else {
    _component = GetNode().Get<SpriteRenderer>();
  }
  return _component.Get();
}

void SetRandomSprite::OnStart() {
  if (Sprites.empty()) return;
  // Drawn before the target is looked up, so a node without one still takes its turn at the
  // generator.
  const SpriteRef sprite = M3Random::RandomElement(Sprites);
  Behaviour* target = Component();
  if (auto* renderer = dynamic_cast<SpriteRenderer*>(target)) {
    renderer->sprite = sprite;
  } else if (auto* image = dynamic_cast<UiImage*>(target)) {
    image->sprite = sprite;
  }
}

}  // namespace ember
