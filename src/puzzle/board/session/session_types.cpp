#include "puzzle/board/session/session_types.h"

#include "engine/data/record.h"

namespace ember {

void RegisterSessionTypes(TypeRegistry& /*types*/) {}

}  // namespace ember
