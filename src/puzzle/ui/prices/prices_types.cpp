/*
 * Makes the price table's asset class known to the given type registry.
 */
#include "puzzle/ui/prices/prices_types.h"

#include "engine/data/record.h"
#include "puzzle/ui/prices/rewards_common_collection.h"

namespace ember {

void RegisterPricesTypes(TypeRegistry& types) { types.Add<RewardsCommonCollection>(); }

}  // namespace ember
