/*
 * Binds the asset's only field, the price table, to its name.
 */
#include "puzzle/ui/prices/rewards_common_collection.h"

#include "engine/data/field_types.h"

namespace ember {

void RewardsCommonCollection::Describe(Fields& fields) { fields("_rewardsCommonData", _rewardsCommonData); }

}  // namespace ember
