/*
 * Adds the walk grid view and the grid debugger to the registry it is given.
 */
#include "town/characters/paths/path_types.h"

#include "engine/data/record.h"
#include "town/characters/paths/grid_data_view.h"
#include "town/characters/paths/grid_debug.h"

namespace ember {

void RegisterPathTypes(TypeRegistry& types) { types.Add<GridDataView, GridDebug>(); }

}  // namespace ember
