/*
 * Adds the pipeline types that data can name to the registry it is given, and keeps nothing
 * itself.
 */
#include "puzzle/rules/pipeline/pipeline_types.h"

#include "engine/data/record.h"
#include "puzzle/rules/pipeline/complete_bonus.h"
#include "puzzle/rules/pipeline/deep_level_edges.h"
#include "puzzle/rules/pipeline/feedback.h"

namespace ember {

void RegisterPipelineTypes(TypeRegistry& types) { types.Add<BombsBonus, DeepLevelEdges, Feedback>(); }

}  // namespace ember
