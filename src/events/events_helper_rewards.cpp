// What offers and reached grades of events hand to the player.
#include "economy/reward.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "events/calendar/events_calendar.h"
#include "events/events_helper.h"
#include "persistence/boosters/booster_data.h"
#include "social/analytics/firebase_manager.h"

namespace ember {
namespace {

// Goes with each amount that this code reports to analytics, coins and boosters alike.
constexpr const char* kPaymentReason = "real_payment";

// Only tells analytics; granting is left to the caller. An amount of 0 is not reported, and
// without an analytics manager the call does nothing.
void ReportEarned(RewardType type, int amount) {
  if (amount == 0) return;
  if (FirebaseManager* analytics = Analytics()) analytics->EarnVirtualCurrencyRecommended(type, kPaymentReason, amount);
}

}  // namespace

// Looks the offer up in the calendar in play; without a calendar, or with an id it does not hold,
// nothing is granted or reported.
void EventsHelper::BuyOffer(std::string_view eventName) {
  Contexts& contexts = Contexts::sharedInstance();
  const std::shared_ptr<EventsCalendar> calendar = GetMiniEventCalendar(contexts);
  const std::shared_ptr<CalendarOfferHandler> offer = calendar ? calendar->GetOffer(eventName) : nullptr;
  if (!offer) return;

  PlayerDataContext& player = contexts.playerData;
  for (const ProductContent& content : offer->GetProductsContent()) {
    player.boosterData().value->GetInfo(BoosterData::GetBoosterNameByType(content.Type))->AddAmount(content.Amount);
    ReportEarned(Contexts::GetRewardType(content.Type), content.Amount);
  }
  // Replaced also when the offer gives no coins, so that whoever watches them hears of the purchase.
  player.ReplaceCoins(player.coins().value + offer->coins_amount);
  // The amount gained is reported, not the new balance: 500 coins on top of 1200 store 1700 and
  // report 500.
  ReportEarned(RewardType::Coin, offer->coins_amount);
  // Lives are replaced only when the offer gives at least one, and are not reported.
  if (offer->lives_amount >= 1) player.ReplaceLives(player.lives().value + offer->lives_amount);
}

// The rewards are saved one by one, then a single request to save the resources covers them all.
void EventsHelper::SaveReward(const ProductData& product) {
  for (const RewardData& reward : product.rewards) Reward{reward.type, reward.count}.Save();
  Contexts::sharedInstance().playerData.Save(DataTypes::Resources);
}

}  // namespace ember
