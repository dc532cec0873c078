#include "puzzle/rules/matching/matching_types.h"

#include "engine/data/record.h"

namespace ember {

void RegisterMatchingTypes(TypeRegistry& /*types*/) {}

}  // namespace ember
