/// The mark of a cell where ingredients are collected, a modifier of the cell. Its arrow turns to the cell's gravity
/// once the board is built.
#pragma once

#include "puzzle/board/contents/block.h"
#include "puzzle/board/grid/side.h"

namespace ember {

class SlotManager;

class IngredientHolder final : public ASlotModifier, public IGoalExclusive {
 public:
  /// Drawn pointing down.
  Ref<Node> Arrow;

  bool CanReceiveDamage() const override { return false; }
  bool IsCompatibleWithGoal(const ALevelGoal& goal) const override;

  /// Turns the arrow of every holder of the board to its cell's first straight side of fall.
  static void PlaceHoldersInGravityDirection(ember::SlotManager& slots);
  void RotateArrow(Side side);
  static bool IsIn(const Slot& slot);

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;
};

}  // namespace ember
