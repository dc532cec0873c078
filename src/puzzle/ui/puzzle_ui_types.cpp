#include "puzzle/ui/puzzle_ui_types.h"

#include "engine/data/record.h"

namespace ember {

void RegisterPuzzleUiTypes(TypeRegistry& /*types*/) {}

}  // namespace ember
