/*
 * Marks cells where ingredients are collected and turns their arrows. IsIn looks through a cell's
 * modifiers for a holder, while the placing pass finds each cell's straight side of fall and hands
 * it to RotateArrow.
 */
#include "puzzle/features/mechanics/ingredient_holder.h"

#include <algorithm>

#include "engine/scene/scene_fields.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/goals/ingredients_goal.h"
#include "puzzle/features/mechanics/anti_gravitation.h"

namespace ember {

bool IngredientHolder::IsCompatibleWithGoal(const ALevelGoal& goal) const {
  return dynamic_cast<const IngredientsGoal*>(&goal) != nullptr;
}

bool IngredientHolder::IsIn(const Slot& slot) {
  return slot.CheckModifier(
      [](const ASlotModifier& modifier) { return dynamic_cast<const IngredientHolder*>(&modifier); });
}

void IngredientHolder::PlaceHoldersInGravityDirection(ember::SlotManager& slots) {
  for (const auto& [position, ref] : slots.All) {
    Slot* slot = ref.Get();
    if (!slot) continue;
    // The order of OnlyStraightSides decides, not that of the cell's own falling sides. A cell
    // that falls diagonally alone is skipped, and its arrow keeps its angle.
    const auto side = std::ranges::find_if(SideExtension::OnlyStraightSides, [slot](Side straight) {
      return std::ranges::find(slot->FallingSides, straight) != slot->FallingSides.end();
    });
    if (side == SideExtension::OnlyStraightSides.end()) continue;
    for (const Ref<ASlotModifier>& modifier : slot->Modifiers) {
      if (auto* holder = modifier.As<IngredientHolder>()) holder->RotateArrow(*side);
    }
  }
}

void IngredientHolder::RotateArrow(Side side) {
  Node* arrow = Arrow.Get();
  // A holder without an arrow, or a diagonal side, changes nothing.
  if (!arrow || !SideExtension::IsStraight(side)) return;
  arrow->SetLocalAngle(AntiGravitation::AngleFor(side));
}

void IngredientHolder::OnKill() {
  // Undoes the turn, so the next use of the holder starts with the arrow as drawn.
  if (Node* arrow = Arrow.Get()) arrow->SetLocalAngle(0);
  ASlotModifier::OnKill();
}

void IngredientHolder::Describe(Fields& fields) {
  ASlotModifier::Describe(fields);
  fields("Arrow", Arrow);
}

}  // namespace ember
