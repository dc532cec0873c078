/*
 * Turns a chip colour into a change of one component on the same node. `TargetType` picks the
 * component, which `Component` finds and keeps, and the getters and setters then branch on its
 * actual class. `ActionType` decides whether a colour goes through the `RealColors` tint or
 * through the `Sprites` list.
 */
#include "puzzle/ui/colors/set_sprite_color.h"

#include "engine/animation/particles/particle_emitter.h"
#include "engine/animation/particles/ribbons.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "puzzle/ui/colors/real_colors.h"

namespace ember {

void SetSpriteColor::SpriteInfo::Describe(Fields& fields) {
  fields("Color", Color);
  fields("Sprite", Sprite);
}

void SetSpriteColor::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("TargetType", TargetType);
  fields("ActionType", ActionType);
  fields("Sprites", Sprites);
}

Behaviour* SetSpriteColor::Component() {
  // Once found, the component is reused, so a later change of `TargetType` has no effect while the
  // reference holds. A failed search is not remembered and is repeated on the next call.
  if (_component) return _component.Get();
  const Node& node = GetNode();
  switch (TargetType) {
    case Target::Sprite:
      _component = node.Get<SpriteRenderer>();
      break;
    case Target::Image:
      _component = node.Get<UiImage>();
      break;
    case Target::Text:
      _component = node.Get<UiText>();
      break;
    case Target::ParticleSystem:
      _component = node.Get<ParticleEmitter>();
      break;
    case Target::TrailRenderer:
      _component = node.Get<TrailRibbon>();
      break;
  }
  return _component.Get();
}

Rgba SetSpriteColor::GetColor() {
  Behaviour* target = Component();
  if (auto* sprite = dynamic_cast<SpriteRenderer*>(target)) return sprite->color;
  // One cast covers both the image and the label, since the colour belongs to their common base.
  if (auto* graphic = dynamic_cast<UiGraphic*>(target)) return graphic->color;
  // A ramp is represented by its start, so the alpha kept by a later tint is the one at 0.
  if (auto* particles = dynamic_cast<ParticleEmitter*>(target)) return particles->recipe.startColor.At(0);
  if (auto* trail = dynamic_cast<TrailRibbon*>(target)) return trail->colors.At(0);
  return {};
}

void SetSpriteColor::SetColor(Rgba color) {
  Behaviour* target = Component();
  if (auto* sprite = dynamic_cast<SpriteRenderer*>(target)) {
    sprite->color = color;
  } else if (auto* graphic = dynamic_cast<UiGraphic*>(target)) {
    graphic->color = color;
  } else if (auto* particles = dynamic_cast<ParticleEmitter*>(target)) {
    // Replaces the whole ramp, so authored start colours that vary are lost with the first tint.
    particles->recipe.startColor = ColorRamp(color);
  } else if (auto* trail = dynamic_cast<TrailRibbon*>(target)) {
    // One colour from end to end.
    trail->colors = ColorRamp(color);
  }
}

SpriteRef SetSpriteColor::GetSprite() {
  Behaviour* target = Component();
  if (auto* sprite = dynamic_cast<SpriteRenderer*>(target)) return sprite->sprite;
  if (auto* image = dynamic_cast<UiImage*>(target)) return image->sprite;
  return {};
}

void SetSpriteColor::SetSprite(const SpriteRef& sprite) {
  Behaviour* target = Component();
  if (auto* renderer = dynamic_cast<SpriteRenderer*>(target)) {
    renderer->sprite = sprite;
  } else if (auto* image = dynamic_cast<UiImage*>(target)) {
    image->sprite = sprite;
  }
}

const SetSpriteColor::SpriteInfo* SetSpriteColor::Find(ItemColor itemColor) const {
  for (const SpriteInfo& info : Sprites) {
    // The first match wins; a second row for the same colour is never reached.
    if (info.Color == itemColor) return &info;
  }
  return nullptr;
}

void SetSpriteColor::SetColor(ItemColor itemColor, bool changeAlpha) {
  if (ActionType == Action::ChangeSprite) {
    const SpriteInfo* info = Find(itemColor);
    // A colour that is not listed, or is listed without a sprite, leaves the current picture in
    // place.
    if (info && info->Sprite) SetSprite(info->Sprite);
    return;
  }
  const Rgba tint = RealColors::Get(itemColor);
  // Red over a picture of alpha 0.4 gives (1, 0.19, 0.18, 0.4); with `changeAlpha` it gives the
  // table's alpha of 1. The current colour must be read before the new one is written.
  SetColor(changeAlpha ? tint : tint.WithAlpha(GetColor().a));
}

SpriteRef SetSpriteColor::GetSprite(ItemColor itemColor) const {
  // Answers from the list alone and never looks at the node, so it can be asked about a colour
  // that is not on show.
  if (ActionType != Action::ChangeSprite) return {};
  const SpriteInfo* info = Find(itemColor);
  return info && info->Sprite ? info->Sprite : SpriteRef{};
}

}  // namespace ember
