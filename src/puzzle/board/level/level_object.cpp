/*
 * Binds a level asset's one field to its key "LevelInfo".
 */
#include "puzzle/board/level/level_object.h"

#include "puzzle/board/level/level_file.h"

namespace ember {

void LevelObject::Describe(Fields& fields) { fields("LevelInfo", LevelInfo); }

}  // namespace ember
