#include "puzzle/rules/pipeline/pipeline_types.h"

#include "engine/data/record.h"

namespace ember {

void RegisterPipelineTypes(TypeRegistry& /*types*/) {}

}  // namespace ember
