/*
 * Each concrete repainter looks the chip colour up in a per-colour list and writes the result
 * straight into the component it refers to. The composite holds no look of its own and passes the
 * colour on, so that one call can recolour several parts. The others expect both of their
 * references to be set before `Repaint` is called.
 */
#include "puzzle/ui/colors/repainters.h"

#include "engine/animation/particles/particle_emitter.h"
#include "engine/animation/particles/ribbons.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/ui/colors/color_choosers.h"

namespace ember {

void CompositeRepainter::Describe(Fields& fields) {
  Repainter::Describe(fields);
  fields("Repainters", Repainters);
}

void CompositeRepainter::Repaint(ItemColor itemColor) {
  for (const Ref<Repainter>& repainter : Repainters) {
    // Empty entries are skipped. An entry may itself be a composite, but never one that leads back
    // to this one, as the calls would not end.
    if (repainter) repainter->Repaint(itemColor);
  }
}

void ParticleSystemRepainter::Describe(Fields& fields) {
  Repainter::Describe(fields);
  fields("ParticleSystem", ParticleSystem);
  fields("Materials", Materials);
}

void ParticleSystemRepainter::Repaint(ItemColor itemColor) {
  // Touches only the sprite in the recipe; the trail sprite and the start colour have their own
  // repainters, so all three can serve one emitter in any order.
  ParticleSystem->recipe.sprite = Materials->Get(itemColor);
}

void ParticleSystemTrailRepainter::Describe(Fields& fields) {
  Repainter::Describe(fields);
  fields("ParticleSystem", ParticleSystem);
  fields("Materials", Materials);
}

void ParticleSystemTrailRepainter::Repaint(ItemColor itemColor) {
  ParticleSystem->recipe.trailSprite = Materials->Get(itemColor);
}

void ParticleSystemStartColorRepainter::Describe(Fields& fields) {
  Repainter::Describe(fields);
  fields("ParticleSystem", ParticleSystem);
  fields("Gradients", Gradients);
}

void ParticleSystemStartColorRepainter::Repaint(ItemColor itemColor) {
  ParticleSystem->recipe.startColor = Gradients->Get(itemColor);
}

void SpriteRendererRepainter::Describe(Fields& fields) {
  Repainter::Describe(fields);
  fields("Renderer", Renderer);
  fields("SpriteCollection", SpriteCollection);
}

void SpriteRendererRepainter::Repaint(ItemColor itemColor) { Renderer->sprite = SpriteCollection->Get(itemColor); }

void TrailRendererRepainter::Describe(Fields& fields) {
  Repainter::Describe(fields);
  fields("Trail", Trail);
  fields("Gradients", Gradients);
}

void TrailRendererRepainter::Repaint(ItemColor itemColor) { Trail->colors = Gradients->Get(itemColor); }

}  // namespace ember
