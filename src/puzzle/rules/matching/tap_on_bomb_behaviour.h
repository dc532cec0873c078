/// Sets off a special chip that the player taps twice: the first tap selects its cell, a second tap on the same cell
/// explodes the bomb and spends a move. A booster, or a dialogue that engages several cells, drops the selection.
#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace ember {

class MatchThreeSwapRule;
class Slot;

class TapOnBombBehaviour final {
 public:
  explicit TapOnBombBehaviour(MatchThreeSwapRule& rule);

  /// Without any visual change, as a replay restores it.
  void SetSelectedSlot(Slot* selectedSlot);
  /// A tap; `pressedSlot` may be null, which only clears the selection.
  void UpdateSelection(Slot* pressedSlot);
  void TapOnSelectedSlot();
  void ClearSelection();

  void DialogueSlotsEngageHandler(int engagedCount);
  void BoosterActivatedHandler() { ClearSelection(); }

  /// When the rule goes: stops listening.
  void OnDestroy();

  bool isSelectionAvailable = true;

 private:
  MatchThreeSwapRule& _rule;
  Ref<Slot> _selectedSlot;
  Lifetime _listening;
};

}  // namespace ember
