/// Two area bombs swapped together: a square explosion that grows ring by ring from the second chip's cell, three
/// rings out and less the outer ring's four corners; 45 cells on an open board, a ring every 0.1 s. The cells it has
/// hit stay locked against gravity until the last ring.
#pragma once

#include <vector>

#include "puzzle/rules/mixes/a_chip_mix.h"

namespace ember {

class Slot;

class BigExplosionMix final : public AChipMix {
 public:
  static constexpr int kRadius = 3;
  static constexpr float kRingDelay = 0.1f;
  static constexpr float kWaveRadius = 8;
  static constexpr float kWaveForce = 60;

  void Prepare(AChip* firstChip, AChip* secondChip) override;
  /// A mix with a place and no chips is centred on that place.
  void Prepare(Vec2i pos) override;

  /// The centre of the explosion.
  Vec2i Center() const { return position; }
  /// The active cells of ring `ring` around `center`, in the board's order.
  std::vector<Slot*> RingCells(Vec2i center, int ring) const;

 protected:
  Routine Destroying() override;
  void OnKill() override;

 private:
  void ReleaseLocks();

  Vec2i position{0, 0};
  Ref<AChip> _firstChip;
  Ref<AChip> _secondChip;
  std::vector<Slot*> _slotsToCheck;
  std::vector<Ref<Slot>> _locked;
};

}  // namespace ember
