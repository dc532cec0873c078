/*
 * Names the fields of the daily bonus data: two lists of days, where a day is a list of rewards
 * and a reward is a type with an amount.
 */
#include "foundation/config/daily_login_bonus_config.h"

#include "engine/data/field_types.h"

namespace ember {

void DailyLoginBonusConfig::DailyBonusReward::Describe(Fields& fields) {
  fields("reward", reward);
  fields("amount", amount);
}

void DailyLoginBonusConfig::DailyBonusItem::Describe(Fields& fields) { fields("rewardsList", rewardsList); }

void DailyLoginBonusConfig::Describe(Fields& fields) {
  fields("DailyBonusItems", DailyBonusItems);
  fields("SuperDailyBonusItems", SuperDailyBonusItems);
}

}  // namespace ember
