/*
 * Tests the waiting cells against the moves made, waits until those that join have grown, then
 * yields Gravity and refreshes the wall views. The shared sequence is renewed before the first
 * AnalyzeMove, because joining cells insert their growth into it.
 */
#include "puzzle/features/mechanics/dynamicly_visible_slot_reaction.h"

#include "puzzle/board/contents/wall_view.h"
#include "puzzle/board/match3_root.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/features/blockers/wall.h"
#include "puzzle/features/mechanics/dynamicly_visible_slot.h"

namespace ember {

Routine DynamiclyVisibleSlotReaction::React(SlotManager& /*slotManager*/) {
  std::vector<Ref<DynamiclyVisibleSlot>>& waiting = *DynamiclyVisibleSlot::ActiveDynamicVisibleSlots;
  if (waiting.empty()) co_return;
  *DynamiclyVisibleSlot::SlotsChangingSequence = TweenSequence(*Match3Root);
  const int turn = Match3Root->Current()->MovesMade;
  // Backwards: a cell that joins the board leaves the list.
  for (int index = static_cast<int>(waiting.size()) - 1; index >= 0; --index) {
    // Joining erases each entry equal to the cell, so one listed twice shortens the list by two
    // and can leave the index past its end.
    if (index >= static_cast<int>(waiting.size())) continue;
    // Copied, because AnalyzeMove may erase this entry from the list.
    const Ref<DynamiclyVisibleSlot> cell = waiting[static_cast<std::size_t>(index)];
    if (cell) cell->AnalyzeMove(turn);
  }
  while (DynamiclyVisibleSlot::SlotsChangingSequence->IsPlaying()) co_await NextFrame{};
  co_yield ReactionResult::Gravity;
  // Walls beside the new cells refuse swaps again.
  for (WallView* view : Wall::Views()) view->Refresh();
}

}  // namespace ember
