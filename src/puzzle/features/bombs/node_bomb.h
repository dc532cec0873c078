/// The base of the colour bombs: a chip that neither a swap nor a double tap sets off, that goes off by a hit or by a
/// combination with another chip, and that runs its effect through `Mixing` either way.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/item_color.h"
#include "puzzle/features/bombs/i_bomb.h"
#include "puzzle/features/bombs/i_mixable.h"
#include "puzzle/rules/matching/solution.h"

namespace ember {

class NodeBomb : public AChip, public IBomb, public IDestroyable, public IMixable {
 public:
  /// The match that the swap which combined this bomb would also have made; its bomb is made once the mix has run.
  SolutionPtr AttendantMatch;
  int MixingPriority = 0;
  /// The colour it aims at when it goes off alone; `Unknown` lets it choose.
  ItemColor TargetColor = ItemColor::Unknown;
  std::vector<Ref<ASlotContent>> Targets;

  bool ActivatesByDoubleTap() const override { return false; }
  bool ActivatesBySwap() const override { return false; }
  /// Hits the bomb's own cell.
  void Explode() override;
  Routine Destroying() override;

  int GetMixingLogicPriority() const override { return MixingPriority; }
  /// The effect, then the bomb that the attendant match earned, then the bomb goes.
  Routine Mixing(Ref<AChip> secondChip) override;
  void SetTargetColor(ItemColor color) { TargetColor = color; }

  void Describe(Fields& fields) override;

 protected:
  virtual Routine ProcessMix(Ref<AChip> secondChip) = 0;
  void OnKill() override;
  /// Out of its cell and back to the pool, unless its own destruction is under way and ends it.
  void KillOutsideDestruction();

  bool _isInOwnDestruction = false;
};

}  // namespace ember
