/// A cell of dough: a block that fills its cell alone and that the dough reaction spreads over the board, a cell a
/// turn. A chip matched, struck by a colour beam or blown up beside it clears it, as does a direct hit; dough does not
/// hurt dough, nor does a stone. Dough under a cover neither spreads nor is hit from beside.
///
/// When a dough cell has gone, the next turn's spread is skipped (`Crushed`).
#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/hit_behaviours.h"

namespace ember {

class StateAnimator;

class DoughChip final : public ABlock, public IDestroyable {
 public:
  /// A dough cell has finished its destruction since the dough reaction last ran. Class-wide, cleared with the board.
  static inline RunLocal<bool> Crushed{false};

  /// The picture's animator, if it has one; told "End" when the dough goes.
  Ref<StateAnimator> animator;

  /// Whether the destruction of `content` beside it may hit it.
  static bool HitCondition(const ASlotContent* content);

  bool CanItContainChip() const override { return false; }
  Routine Destroying() override;

  void Initialize() override;
  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;
  void OnEndDestroying() override;

 private:
  std::unique_ptr<HitOnNearMatchBehaviour> _nearMatchBeh;
  std::unique_ptr<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
  std::unique_ptr<HitOnNearChipDestroyedByExplosionBehaviour> _nearExplosionBeh;
};

}  // namespace ember
