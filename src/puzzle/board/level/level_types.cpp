#include "puzzle/board/level/level_types.h"

#include "engine/data/record.h"

namespace ember {

void RegisterLevelTypes(TypeRegistry& /*types*/) {}

}  // namespace ember
