/// The engine's behaviours and assets, for data to name. Whoever starts an engine registers them first.
#pragma once

#include "engine/core/run_local.h"
#include "engine/data/record.h"

namespace ember {

void RegisterEngineTypes(TypeRegistry& types);

}  // namespace ember
