/*
 * Holds the payments that both video systems call, as static functions on the contexts they are
 * given. Rewards that need a window fill the view of a popup entity and then set it open; the free
 * spin and the daily double just raise an event for whoever listens; the pre-level rewards mark
 * both the popup and Match3SyncHelper. What lasts between calls lies in the contexts, in
 * Preferences and in that helper, since the class keeps no state.
 */
#include "economy/videos/video_rewards.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "economy/daily_bonus/daily_bonus_claim_popup.h"
#include "economy/reward.h"
#include "economy/wheel/wheel_of_fortune.h"
#include "economy/windows/reward_windows.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "foundation/config/meta_common_settings.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/time/server_time.h"
#include "persistence/boosters/match3_sync_helper.h"
#include "social/analytics/firebase_manager.h"
#include "ui/prelevel/match3_level_info_popup.h"

namespace ember {
namespace {

// A draw is an index into this list, so its length must stay equal to VideoRewards::kBoosterKinds:
// callers draw below that number.
constexpr std::array kBoosters{RewardType::Sling, RewardType::Zivaver, RewardType::Glove};

int QuestCoins(const Contexts& contexts) {
  const AssetsContext& assets = contexts.assets;
  const ConfigurableRoot* root = assets.hasConfigurableRoot() ? assets.configurableRoot().value.Get() : nullptr;
  // Without the configuration the quest pays 0 coins, and OpenQuestReward still counts the video.
  if (!root || !root->MetaSettings.Get()) return 0;
  return root->MetaSettings->MetaCommon().AdWatchTaskData.CoinsReward;
}

}  // namespace

RewardType VideoRewards::BoosterOfDraw(int draw) {
  // The clamp keeps `at` from throwing: a draw of 1 gives Zivaver, 7 is cut to 2 and gives Glove,
  // and -1 gives Sling.
  return kBoosters.at(static_cast<std::size_t>(std::clamp(draw, 0, static_cast<int>(kBoosters.size()) - 1)));
}

Ref<BasePopup> VideoRewards::ExistingPopup(Contexts& contexts, std::string_view type) {
  for (const GameUIEntity& popup : contexts.gameUI.Group(GameUIMatcher::AllOf(GameUIMatcher::Instance())).Entities()) {
    const Ref<BasePopup>& view = popup.instance().value;
    // The name of the view's dynamic class is compared, so a popup of a derived class is not found
    // by its base's name. Whether the popup is open is not looked at.
    if (const BasePopup* shown = view.Get(); shown && TypeName(typeid(*shown)) == type) return view;
  }
  return nullptr;
}

Ref<RewardWindow> VideoRewards::OpenBoosterWindow(Contexts& contexts, RewardType booster) {
  GameUIEntity& entity = contexts.FindOrCreatePopup<RewardWindow>();
  const Ref<RewardWindow> window = entity.hasInstance() ? entity.instance().value.As<RewardWindow>() : nullptr;
  if (!window) return nullptr;
  window->ChangeRewardScreenSettings(true);
  window->SetReward({Reward{.type = booster, .count = 1}}, true, kSource);
  entity.SetOpen(true);
  return window;
}

void VideoRewards::GrantLife(Contexts& contexts) {
  FirebaseManager* analytics = Analytics();
  if (analytics) analytics->LivesActionEvent(LivesAction::ad_watched);
  contexts.AddLives(1);
  if (analytics) analytics->ADFinish(ADType::get_life);
}

void VideoRewards::RaiseFreeSpin() {
  if (WheelOfFortune::OnRewardedVideoWatched->HasListeners()) WheelOfFortune::OnRewardedVideoWatched->Raise();
}

void VideoRewards::RaiseDailyDouble() {
  if (DailyBonusClaimPopup::DailyDoubledEvent->HasListeners()) DailyBonusClaimPopup::DailyDoubledEvent->Raise();
}

// The plain format writes the shortest text that reads back as the same double, so parts of a
// minute are kept, as in 90.5.
std::string VideoRewards::MinutesText(double minutes) { return fmt::format("{}", minutes); }

void VideoRewards::OpenQuestReward(Contexts& contexts) {
  GameUIEntity& entity = contexts.FindOrCreatePopup<RewardADSQuestWindow>();
  if (const Ref<RewardADSQuestWindow> window =
          entity.hasInstance() ? entity.instance().value.As<RewardADSQuestWindow>() : nullptr) {
    window->ChangeRewardScreenSettings(false);
    window->SetReward({Reward{.type = RewardType::Coin, .count = QuestCoins(contexts)}}, false, kSource);
    entity.SetOpen(true);
  }
  // This part runs even if the window has no view. The device's UTC clock stands in while there is
  // no ServerTime.
  const Ref<ServerTime> clock = ServerTime::SharedInstance();
  const DateTime now = clock ? clock->Now() : DateTime::UtcNow();
  Preferences& prefs = Prefs();
  prefs.ChangeTogether([&] {
    prefs.SetString(kLastVideoKey, MinutesText((now - ServerTime::Epoch).TotalMinutes()));
    prefs.SetInt(kWatchTimesKey, prefs.GetInt(kWatchTimesKey) + 1);
  });
}

void VideoRewards::MarkLevelAdvance(Contexts& contexts) {
  if (const Ref<Match3LevelInfoPopup> popup = Existing<Match3LevelInfoPopup>(contexts)) popup->X2Rewarded();
  Match3SyncHelper::SetLevelX2AdWatched(true);
}

void VideoRewards::MarkOneMoreMove(Contexts& contexts) {
  if (const Ref<Match3LevelInfoPopup> popup = Existing<Match3LevelInfoPopup>(contexts)) popup->SetOneMoreMove();
  Match3SyncHelper::SetOneMoreAdWatched(true);
}

}  // namespace ember
