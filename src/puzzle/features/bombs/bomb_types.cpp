#include "puzzle/features/bombs/bomb_types.h"

#include "engine/data/record.h"

namespace ember {

void RegisterBombTypes(TypeRegistry& /*types*/) {}

}  // namespace ember
