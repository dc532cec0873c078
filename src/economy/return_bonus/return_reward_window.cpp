/*
 * Shows the return bonus as rows and credits it, and keeps the moment from which the days away are
 * counted. `SetReward` spawns one row for each reward, and `ShowRewardAnimation` later finds the
 * row to start its flight from. That same step restarts the count.
 */
#include "economy/return_bonus/return_reward_window.h"

#include <cmath>

#include <fmt/format.h>

#include "economy/windows/reward_element.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/localization.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_fields.h"
#include "engine/streams/stream.h"
#include "engine/widgets/ui_image.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/time/server_time.h"
#include "social/analytics/firebase_manager.h"
#include "ui/hud/top_panel.h"

namespace ember {

void ReturnRewardWindow::Describe(Fields& fields) {
  RewardWindow::Describe(fields);
  fields("rewardItemsRoot", rewardItemsRoot);
  fields("rewardItemPrefab", rewardItemPrefab);
  fields.Action("GetRewardProxy", this, &ReturnRewardWindow::GetRewardProxy);
}

void ReturnRewardWindow::StoreNow() {
  const Ref<ServerTime> clock = ServerTime::SharedInstance();
  if (!clock) return;
  Contexts::sharedInstance().playerData.SetStringValue(kTimerKey, clock->Now().Format(kMomentPattern));
}

// None without the clock or when the text does not fit the pattern that `StoreNow` writes. Days
// keep their fraction: 36 hours give 1.5.
std::optional<double> ReturnRewardWindow::DaysAway() {
  const Ref<ServerTime> clock = ServerTime::SharedInstance();
  if (!clock) return std::nullopt;
  const std::string stored = Contexts::sharedInstance().playerData.GetStringValue(kTimerKey);
  const std::optional<DateTime> moment = DateTime::Parse(stored, kMomentPattern);
  if (!moment) return std::nullopt;
  return (clock->Now() - *moment).TotalDays();
}

void ReturnRewardWindow::SetReward(std::vector<Reward> list, bool temporary, std::string source) {
  StoreRewards(std::move(list), temporary, std::move(source));
  for (const Ref<RewardElement>& spawned : rewardItemsSpawned) {
    if (spawned) spawned->GetNode().Destroy();
  }
  rewardItemsSpawned.clear();
  // Without a root or prefab the rewards are still stored, only without rows.
  if (!rewardItemsRoot || !rewardItemPrefab) return;
  for (const Reward& reward : rewards) {
    RewardElement& line = rewardItemPrefab.Instantiate(rewardItemsRoot.Get());
    if (_contexts) line.SetSprite(_contexts->SpriteManager().ById(fmt::format("reward{}", EnumName(reward.type))));
    line.SetText(CountsMinutes(reward.type) ? DurationText(reward.count) : std::to_string(reward.count));
    // Rows keep the order of `rewards`, so one index serves both lists in `ShowRewardAnimation`.
    rewardItemsSpawned.emplace_back(&line);
  }
}

void ReturnRewardWindow::GetRewardProxy() {
  if (HasRewards()) {
    // Read before the rewards are granted, as `ShowRewardAnimation` restarts the count and the
    // report would say 0. The report drops the fraction, so 9.7 days count as 9.
    const double days = DaysAway().value_or(0);
    if (FirebaseManager* analytics = Analytics())
      analytics->ReturnBonusTake(static_cast<int>(std::floor(days)), lastID);
  }
  GetReward();
}

void ReturnRewardWindow::ShowRewardAnimation(RewardType rewardType, int count) {
  StoreNow();
  std::size_t index = 0;
  for (std::size_t other = 0; other < rewards.size(); ++other) {
    // The last reward of the type wins, and index 0 stands if none fits; it only sets where the
    // flight begins, not what is credited.
    if (rewards[other].type == rewardType) index = other;
  }
  // Holds copies and not the window, as it may run after the window is gone.
  const auto credit = [rewardType, count, source = rewardSource] { CreditCoinsOrLives(rewardType, count, source); };
  const Ref<TopPanel> panel =
      _contexts && _contexts->gameUI.hasTopPanel() ? _contexts->gameUI.topPanel().value : nullptr;
  if (!panel) return credit();
  const RewardElement* line = index < rewardItemsSpawned.size() ? rewardItemsSpawned[index].Get() : nullptr;
  const Vec3 from = line && line->imageElement ? line->imageElement->GetNode().Position() : GetNode().Position();
  // The flight lives on the panel and credits when it ends in any way, so that a window that closes meanwhile, or a
  // game that stops, loses nothing.
  static_cast<void>(panel->LaunchReward(rewardType, count, from).Finally(credit).Subscribe(panel.Get()));
}

}  // namespace ember
