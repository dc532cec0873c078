/*
 * Checks the rule's mode once a frame until it is Wait, holding Dialogue::IsFallingTutorial at
 * true meanwhile.
 */
#include "puzzle/ui/tutorial/actions/action_falling.h"

#include "puzzle/board/session/session_info.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/tutorial/dialogue.h"

namespace ember {

Routine ActionFalling::Logic() {
  *Dialogue::IsFallingTutorial = true;
  const Ref<Dialogue> owner = root;
  while (true) {
    const SessionInfo* session = owner ? owner->Current() : nullptr;
    // A missing session ends the wait too.
    if (!session || session->Rule().CurrentMode() == PlayingMode::Wait) break;
    co_await NextFrame{};
  }
  *Dialogue::IsFallingTutorial = false;
}

}  // namespace ember
