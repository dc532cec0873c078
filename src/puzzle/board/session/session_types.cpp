/*
 * Puts the session's behaviours, the field and the tutorial into the registry it is given. A new
 * component of this folder that scene data has to name needs its entry here too; nothing is
 * created by the call.
 */
#include "puzzle/board/session/session_types.h"

#include "engine/data/record.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/session/coins_assistant.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/session/m3_controller.h"
#include "puzzle/board/session/match3_loop.h"
#include "puzzle/board/session/profile_assistant.h"
#include "puzzle/board/session/session_assistant.h"
#include "puzzle/ui/tutorial/tutorial_manager.h"

namespace ember {

void RegisterSessionTypes(TypeRegistry& types) {
  types.Add<SessionAssistant, ProfileAssistant, ControlAssistant, CoinsAssistant, FieldAssistant>();
  types.Add<Match3Loop, M3Controller>();
  // The puzzle scene carries the tutorial before its own folder registers anything.
  types.Add<TutorialManager>();
}

}  // namespace ember
