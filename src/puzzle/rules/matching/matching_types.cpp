/*
 * Adds the swap rule to the type registry, so that data can name it.
 */
#include "puzzle/rules/matching/matching_types.h"

#include "engine/data/record.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"

namespace ember {

void RegisterMatchingTypes(TypeRegistry& types) { types.Add<MatchThreeSwapRule>(); }

}  // namespace ember
