/*
 * Chooses the day's gift and works out the limit on lives, both from the configuration and the
 * player's premium state. `GetDailyReward` picks the great or the ordinary list by the day's
 * index, collects pointers to the chosen entries and copies them out as rewards with the premium
 * factor applied. Asking has a side effect: an ordinary day stores its choice in the preferences,
 * and the next draw avoids that gift. It should therefore be called once for each gift handed out,
 * since a second call on the same day can give something else.
 */
#include "economy/rewards_manager.h"

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "engine/core/random.h"
#include "foundation/config/daily_login_bonus_config.h"
#include "foundation/config/premium_config.h"
#include "foundation/roots/configurable_root.h"
#include "persistence/premium_data.h"

namespace ember {
namespace {

using Item = DailyLoginBonusConfig::DailyBonusItem;

// A missing premium record and an empty one both count as no premium.
bool IsPremium() {
  const PlayerDataContext& player = Contexts::sharedInstance().playerData;
  return player.hasPremiumData() && player.premiumData().value && player.premiumData().value->PremiumActived;
}

// Collects pointers into the configuration's own list, so they hold only while that list stays
// unchanged.
void Append(const Item& item, std::vector<const DailyLoginBonusConfig::DailyBonusReward*>& into) {
  for (const DailyLoginBonusConfig::DailyBonusReward& reward : item.rewardsList) into.push_back(&reward);
}

/// Two different great gifts.
void ChooseGreatGifts(const std::vector<Item>& great,
                      std::vector<const DailyLoginBonusConfig::DailyBonusReward*>& into) {
  const int count = static_cast<int>(great.size());
  const int first = Random().Range(0, count);
  Append(great[static_cast<std::size_t>(first)], into);
  if (count < 2) return;
  // The others, in their order: a draw among them can never give the first again.
  int second = Random().Range(0, count - 1);
  // Skips over the first gift: with four gifts and a first of 1, the draws 0, 1 and 2 become 0, 2
  // and 3.
  if (second >= first) ++second;
  Append(great[static_cast<std::size_t>(second)], into);
}

/// An ordinary day's gift. From the third day of the first week on it is drawn among the gifts other than the last
/// day's, in one draw, so that a list of one gift gives that gift every day.
void ChooseOrdinaryGift(const std::vector<Item>& ordinary, int day,
                        std::vector<const DailyLoginBonusConfig::DailyBonusReward*>& into) {
  Preferences& prefs = Prefs();
  const int count = static_cast<int>(ordinary.size());
  int chosen = 0;
  // The key's presence decides, not its value.
  if (prefs.HasKey(RewardsManager::ForPlayerPrefs::IsRewardsFirst)) {
    const int previous = prefs.GetInt(RewardsManager::ForPlayerPrefs::PrevIndex, 0);
    // With one gift there is no other to choose, and a stored index may lie outside a list that
    // has since become shorter. Both cases draw from the whole list.
    if (count < 2 || previous < 0 || previous >= count) {
      chosen = Random().Range(0, count);
    } else {
      chosen = Random().Range(0, count - 1);
      // With five gifts and a previous of 2, the draws 0 to 3 become 0, 1, 3 and 4.
      if (chosen >= previous) ++chosen;
    }
  } else {
    // Day 0 gives gift 0 and day 1 gives gift 1; a list of one gift gives gift 0 on both.
    chosen = std::min(day, count - 1);
    if (day >= RewardsManager::DaysWithFixedReward - 1) prefs.SetInt(RewardsManager::ForPlayerPrefs::IsRewardsFirst, 1);
  }
  // Stored on the fixed days too, so that the first draw after them avoids the last fixed gift.
  prefs.SetInt(RewardsManager::ForPlayerPrefs::PrevIndex, chosen);
  Append(ordinary[static_cast<std::size_t>(chosen)], into);
}

}  // namespace

int RewardsManager::GetMaxLives() {
  const Contexts& contexts = Contexts::sharedInstance();
  if (!contexts.playerData.hasPremiumData() || !contexts.playerData.premiumData().value->PremiumActived)
    return MaxLives;
  return contexts.assets.configurableRoot().value->PremiumConfig->GetMaxLives();
}

std::vector<Reward> RewardsManager::GetDailyReward() {
  const Contexts& contexts = Contexts::sharedInstance();
  const PlayerDataContext& player = contexts.playerData;
  const DailyLoginBonusConfig& config = *contexts.assets.configurableRoot().value->DailyLoginBonusConfig;
  const std::vector<Item>& ordinary = config.GetDailyBonusItems();
  const std::vector<Item>& great = config.GetSuperDailyBonusItems();
  // The index counts from 0, so the last of the seven days is index 6.
  const int day = player.hasDailyBonusIndex() ? player.dailyBonusIndex().rewardIndex : 0;

  std::vector<const DailyLoginBonusConfig::DailyBonusReward*> chosen;
  if (day + 1 == DailyDaysCount && !great.empty()) {
    ChooseGreatGifts(great, chosen);
  } else if (!ordinary.empty()) {
    if (day + 1 == DailyDaysCount)
      EngineLog::Warning("The daily bonus has no great gifts: the last day gives an ordinary one");
    ChooseOrdinaryGift(ordinary, day, chosen);
  } else {
    EngineLog::Error("The daily bonus has no gifts");
  }

  const int factor = IsPremium() ? 2 : 1;
  std::vector<Reward> rewards;
  rewards.reserve(chosen.size());
  for (const DailyLoginBonusConfig::DailyBonusReward* reward : chosen) {
    rewards.push_back({reward->reward, reward->amount * factor});
  }
  return rewards;
}

}  // namespace ember
