/*
 * Watches the session frame by frame until its move count changes, then lifts the cell limit
 * through the completion hook.
 */
#include "puzzle/ui/tutorial/actions/action_wait_next_move.h"

#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/tutorial/actions/script_values.h"
#include "puzzle/ui/tutorial/dialogue.h"

namespace ember {

void ActionWaitNextMove::Serialize(pugi::xml_node& element) const { script_values::Write(element, "skip", skip); }

void ActionWaitNextMove::Deserialize(const pugi::xml_node& element) { script_values::Read(element, "skip", skip); }

Routine ActionWaitNextMove::Logic() {
  const Ref<Dialogue> owner = root;
  // Looked up afresh on every use, because the dialogue or its session may be gone after a wait;
  // the loops then end.
  const auto session = [&owner]() -> SessionInfo* { return owner ? owner->Current() : nullptr; };
  while (session() && !session()->Rule().IsInit) co_await NextFrame{};
  if (!session()) co_return;
  const int moves = session()->GetMovesCount();
  while (session() && session()->GetMovesCount() == moves) co_await NextFrame{};
  // Gravity is awaited first: waiting for `Wait` alone would end at once if the move is counted
  // before the mode changes.
  if (!skip) {
    while (session() && session()->Rule().CurrentMode() != PlayingMode::Gravity) co_await NextFrame{};
    while (session() && session()->Rule().CurrentMode() != PlayingMode::Wait) co_await NextFrame{};
  }
  co_await Seconds{kSettleSeconds};
}

void ActionWaitNextMove::OnActionComplete(ActionInfo& current) {
  // The hook also arrives for the other steps, whose limits must stay.
  if (&current == this) *Slot::interactive = std::nullopt;
}

}  // namespace ember
