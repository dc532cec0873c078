/// An ingredient: a chip that no match takes and no hit harms. It sinks with gravity until it comes to rest on a cell
/// with an ingredient holder, where it is collected. It keeps the cells between it and a holder in `PathToHolder`,
/// which airplanes and the level bot prefer to clear. It may stand only in a level with an ingredients goal.
#pragma once

#include <vector>

#include "puzzle/board/contents/chip.h"
#include "puzzle/board/grid/side.h"

namespace ember {

class IngredientsGoal;

class IngredientChip final : public AChip, public IDestroyable, public IGoalExclusive, public INeedToBeSetup {
 public:
  /// The cells the ingredient still has to pass, or have cleared, on its way to a holder, in the order searched.
  std::vector<Ref<Slot>> PathToHolder;

  IngredientChip();

  bool CanReceiveDamage() const override { return false; }
  bool IsCompatibleWithGoal(const ALevelGoal& goal) const override;
  /// An ingredient of the level's record also looks for its way whenever gravity has come to rest.
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;

  /// Lands as a chip does, and is collected on a free holder cell; elsewhere it looks for its way again.
  void OnLand() override;
  Routine Destroying() override;
  void UpdatePath();
  /// Whether a way to a holder, or to an obstacle to clear first, goes on from `cell`; the cells of a search stand in
  /// `onStack` while they are searched from.
  bool TryFindPathRecursive(Slot& cell, std::vector<const Slot*>& onStack);
  /// Whether the ingredient can fall from the cell to that side, without stealing a straight fall's cell.
  bool CanFallTo(const Slot& cell, Side side) const;

  void Initialize() override;

 protected:
  void OnEndDestroying() override;
  void OnKill() override;

 private:
  void OnLevelCreated();
  bool IsOnPath(const Slot& cell) const;

  Ref<IngredientsGoal> _goal;
  bool _isLevelCreated = false;
  bool _followsGravity = false;
};

}  // namespace ember
