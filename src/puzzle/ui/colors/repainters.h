/// Recolour the parts of an effect that a tint cannot reach: a particle's sprite, its trail, its start colours, a
/// sprite, a trail's colours. Each takes its choice from a per-colour list on the same template.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "puzzle/board/item_color.h"

namespace ember {

class ColorGradientChoser;
class ColorMaterialChoser;
class ColorToSpriteCollection;
class ParticleEmitter;
class SpriteRenderer;
class TrailRibbon;

/// Does nothing itself.
class Repainter : public Behaviour {
 public:
  virtual void Repaint(ItemColor /*itemColor*/) {}
};

class CompositeRepainter final : public Repainter {
 public:
  std::vector<Ref<Repainter>> Repainters;

  /// Each in turn.
  void Repaint(ItemColor itemColor) override;
  void Describe(Fields& fields) override;
};

class ParticleSystemRepainter final : public Repainter {
 public:
  Ref<ParticleEmitter> ParticleSystem;
  Ref<ColorMaterialChoser> Materials;

  void Repaint(ItemColor itemColor) override;
  void Describe(Fields& fields) override;
};

class ParticleSystemTrailRepainter final : public Repainter {
 public:
  Ref<ParticleEmitter> ParticleSystem;
  Ref<ColorMaterialChoser> Materials;

  void Repaint(ItemColor itemColor) override;
  void Describe(Fields& fields) override;
};

class ParticleSystemStartColorRepainter final : public Repainter {
 public:
  Ref<ParticleEmitter> ParticleSystem;
  Ref<ColorGradientChoser> Gradients;

  void Repaint(ItemColor itemColor) override;
  void Describe(Fields& fields) override;
};

class SpriteRendererRepainter final : public Repainter {
 public:
  Ref<SpriteRenderer> Renderer;
  Ref<ColorToSpriteCollection> SpriteCollection;

  void Repaint(ItemColor itemColor) override;
  void Describe(Fields& fields) override;
};

class TrailRendererRepainter final : public Repainter {
 public:
  Ref<TrailRibbon> Trail;
  Ref<ColorGradientChoser> Gradients;

  void Repaint(ItemColor itemColor) override;
  void Describe(Fields& fields) override;
};

}  // namespace ember
