/// The effect behind the colour bomb: a butterfly to each target of a burst, each doing its target's part as it
/// arrives, or a wave that hits a list of cells ring by ring outward from one cell. It is made afresh for each use and
/// destroyed when killed, never pooled.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "puzzle/board/contents/alive_content.h"
#include "puzzle/board/item_color.h"

namespace ember {

class AChip;
class ASlotContent;
class ParticleEmitter;
class RiddleBomb;
class Slot;

class PuzzleEffect final : public ALiveContent {
 public:
  enum class EffectMode { Targets = 0, All = 1 };

  /// The butterfly of a burst, from the catalogue.
  static constexpr const char* kButterflyItem = "Laser_FX_Root_2";
  /// The wave goes through this many rings, whether they hold cells or not.
  static constexpr int kLastRing = 9;
  static constexpr float kRingDelay = 0.08f;

  /// The flash over the whole board at the start of a wave.
  Ref<ParticleEmitter> destroyAllField;
  float DelayForAllDestroy = 0.15f;
  /// How long a butterfly's glow stays after it has arrived.
  float _deslayBeaforeBeamDisable = 1;
  float DelayBetweenLines = 0.01f;
  float WaitTimeAfterAllCreated = 0;
  /// World units a second.
  float FlySpeed = 8;
  /// Where the butterflies start.
  Ref<Node> Root;
  std::vector<Ref<ASlotContent>> TargetPoints;
  std::vector<Ref<Slot>> TargetSlots;
  /// Entry i runs when the butterfly of target i arrives, once.
  std::vector<std::function<void()>> EffectsOnReach;

  /// True while a spawn runs.
  bool IsActive() const { return _isActive; }

  /// The chips of `color` on cells in play that `riddleBomb` does not aim at yet, in the board's order.
  static void GetTargets(std::vector<Ref<ASlotContent>>& targets, ItemColor color, const RiddleBomb& riddleBomb);
  /// Turns the plain chip in `slot` into a copy of `newChipReference` (a line bomb into one of a random way) and
  /// answers the copy; a cell that holds anything else is hit instead.
  ASlotContent* EmitNewChip(Slot& slot, const AChip& newChipReference, ItemColor color);
  void StartSpawn(ItemColor itemColor, EffectMode mode, Slot* invokeSlot);
  /// The wave over `targets` from `invokeSlot`, waited for to its end.
  static Routine KillTargets(ItemColor color, Ref<PuzzleEffect> puzzleEffect, std::vector<Ref<Slot>> targets,
                             Ref<Slot> invokeSlot);
  void DestroyAllField();

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  Routine Spawn(ItemColor itemColor, EffectMode mode, Ref<Slot> invokeSlot);
  Routine FlyToTargets(ItemColor itemColor);
  void LaunchButterfly(std::size_t index, ASlotContent& target, ItemColor itemColor);
  Routine WaveFrom(Ref<Slot> invokeSlot);
  void DestroyRootChildren();

  bool _isActive = false;
  /// The butterflies still flying.
  std::vector<Ref<Node>> _animated;
};

}  // namespace ember
