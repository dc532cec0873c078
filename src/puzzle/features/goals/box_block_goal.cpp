/*
 * Ties the inherited target handler to `OnSlotContentDestroyed`; both overrides must name the same
 * event and handler, or the subscription would outlive its removal.
 */
#include "puzzle/features/goals/box_block_goal.h"

#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/project.h"

namespace ember {

void BoxBlockGoal::SubscribeOnDestroy() {
  Project::OnSlotContentDestroyed->Add(this, &BoxBlockGoal::OnTargetDestroyHandler);
}

void BoxBlockGoal::UnsubscribeDestroy() {
  Project::OnSlotContentDestroyed->Remove(this, &BoxBlockGoal::OnTargetDestroyHandler);
}

}  // namespace ember
