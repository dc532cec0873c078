/*
 * Describes rewards and grades; each grade nests its own list of rewards.
 */
#include "persistence/records/reward_data.h"

#include "engine/data/field_types.h"

namespace ember {

void RewardData::Describe(Fields& fields) {
  fields("type", type);
  fields("count", count);
}

void ProductData::Describe(Fields& fields) {
  fields("value", value);
  fields("rewards", rewards);
}

}  // namespace ember
