#include "puzzle/board/board_types.h"

#include "engine/data/record.h"

namespace ember {

void RegisterBoardTypes(TypeRegistry& /*types*/) {}

}  // namespace ember
