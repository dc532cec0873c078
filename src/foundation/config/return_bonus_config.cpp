/*
 * Pairs each return tier's rewards and day range with their data names, without checking that the
 * ranges are in order.
 */
#include "foundation/config/return_bonus_config.h"

#include "engine/data/field_types.h"

namespace ember {

void ReturnBonusConfig::ReturnBonusItem::Describe(Fields& fields) {
  fields("rewardsList", rewardsList);
  fields("dayFrom", dayFrom);
  fields("dayTo", dayTo);
}

void ReturnBonusConfig::Describe(Fields& fields) { fields("ReturnBonusTiers", ReturnBonusTiers); }

}  // namespace ember
