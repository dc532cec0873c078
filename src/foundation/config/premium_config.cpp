/*
 * Picks the premium bonus for the current weekday and pairs the premium settings with their data
 * names.
 */
#include "foundation/config/premium_config.h"

#include "engine/data/field_types.h"
#include "foundation/authoring_markers.h"
#include "foundation/time/server_time.h"

namespace ember {

const PremiumConfig::DailyBonusItem* PremiumConfig::GetCurrentDailyItem() const {
  const int day = ServerTime::SharedInstance()->Now().DayOfWeek();
  // The list comes through `GetInstance()`, not from this object's own field. With five items,
  // days 0 to 4 have a bonus and days 5 and 6 give null.
  return day < std::ssize(GetDailyBonusItems()) ? &GetDailyBonusItems()[day] : nullptr;
}

void PremiumConfig::Describe(Fields& fields) {
  fields("Enabled", Enabled);
  fields("FirstReward", FirstReward);
  fields("DailyRewardCoeff", DailyRewardCoeff);
  fields("MaxLives", MaxLives);
  fields("WithoutAds", WithoutAds);
  fields("DailyBonusItems", DailyBonusItems);
  fields("StartOfferLevel", StartOfferLevel);
  fields("TimeBetweenOffer", TimeBetweenOffer);
  fields("TimeOffer", TimeOffer);
  fields("ButtonPrefabId", ButtonPrefabId, PrefabObjectAttribute{});
  fields("Purchase", Purchase);
}

}  // namespace ember
