/*
 * Registers the replay manager and the exception handler with the registry that the caller passes
 * in, and keeps no state.
 */
#include "puzzle/rules/replay/replay_types.h"

#include "engine/data/record.h"
#include "puzzle/rules/replay/m3_exception_handler.h"
#include "puzzle/rules/replay/replay_manager.h"

namespace ember {

void RegisterReplayTypes(TypeRegistry& types) {
  types.Add<ReplayManager>();
  types.Add<M3ExceptionHandler>();
}

}  // namespace ember
