#include "puzzle/rules/replay/replay_types.h"

#include "engine/data/record.h"

namespace ember {

void RegisterReplayTypes(TypeRegistry& /*types*/) {}

}  // namespace ember
