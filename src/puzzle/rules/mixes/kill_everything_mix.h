/// Two colour bombs swapped together: a wave that hits every cell in play, ring by ring outward from the second
/// chip's cell. Its first chip must be a colour bomb, whose effect it borrows; it refuses any other. The mix drives the
/// board itself: when it is over the level goes on with gravity, and no move is taken while it runs.
#pragma once

#include <vector>

#include "puzzle/rules/mixes/a_chip_mix.h"

namespace ember {

class PuzzleEffect;
class Slot;

class KillEverythingMix final : public AChipMix {
 public:
  using AChipMix::Prepare;
  void Prepare(AChip* firstChip, AChip* secondChip) override;
  bool IsKillSelf() const override { return false; }
  bool IsPrepared() const override { return _effect != nullptr; }

 protected:
  Routine Destroying() override;
  void OnKill() override;

 private:
  std::vector<Ref<Slot>> _slots;
  Ref<PuzzleEffect> _effect;
  Ref<Slot> invokeSlot;
};

}  // namespace ember
