/*
 * Registers the level catalogue, the level asset and LevelAssistant with the type registry that
 * the caller passes in.
 */
#include "puzzle/board/level/level_types.h"

#include "engine/data/record.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/level/level_object.h"
#include "puzzle/board/level/levels_asset_decompose.h"

namespace ember {

void RegisterLevelTypes(TypeRegistry& types) { types.Add<LevelAssistant, LevelObject, LevelsAssetDecompose>(); }

}  // namespace ember
