/// The area bomb, made by an L or a T of five: it hits the square of five by five cells around itself, less the four
/// corners, and then its own cell; 21 cells in the middle of the board. It goes off whenever it is destroyed.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/features/bombs/i_bomb.h"

namespace ember {

class ParticleEmitter;

class SimpleBomb final : public AChip, public IBomb, public IDestroyable {
 public:
  static constexpr int kExplosionRadius = 2;

  /// The explosion's particles, below the bomb.
  Ref<ParticleEmitter> Explosion;
  /// Shown while a booster flies the bomb in; the bomb itself never uses it.
  Ref<Node> ZiveduTrail;

  bool ActivatesByDoubleTap() const override { return true; }
  bool ActivatesBySwap() const override { return true; }
  /// Hits the bomb's cell, so that whatever lies on top takes the hit first.
  void Explode() override;
  Routine Destroying() override;

  void Describe(Fields& fields) override;

 private:
  /// The cells in play within reach, in columns from the left and each from the bottom, and last the bomb's own.
  void CollectAffectedSlots(Vec2i position);

  int _explosionRadius = kExplosionRadius;
  std::vector<Slot*> _affectedSlots;
};

}  // namespace ember
