/// A butterfly that flies to a chip in the colour of a burst, its nose kept towards the fixed point it was sent to.
/// A pooled board object; whoever launches it moves it and kills it.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "puzzle/board/contents/alive_content.h"
#include "puzzle/board/item_color.h"

namespace ember {

class ParticleEmitter;
class SpriteRenderer;

class OneButterflyBehaviour final : public ALiveContent {
 public:
  Ref<ParticleEmitter> butterflySystem;
  std::vector<Ref<ParticleEmitter>> _subsytems;
  /// The wings, tinted like the particles.
  std::vector<Ref<SpriteRenderer>> _wings;

  /// Aims it at where `target` is now, colours it and starts its particles.
  void CreateButterfly(const Node& target, ItemColor itemColor);
  void SetColor(ItemColor itemColor);
  void RotateToTarget();
  /// At its chip: the wings fold away and the sparkles stop, so that nothing rests on the chips that fall in; the
  /// sparkles already in the air fade on their own.
  void Land();

  void Describe(Fields& fields) override;

 protected:
  void OnUpdate() override;
  void OnKill() override;

 private:
  void ShowWings(bool isShown);

  Vec3 _targetPosition{0, 0, 0};
  bool _isFlying = false;
};

}  // namespace ember
