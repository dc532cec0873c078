/*
 * Compares the days since the stored moment with the tiers each time the player's level is set,
 * and hands the rewards of the fitting tier to the window. The moment is read and written through
 * the window's static methods, while this class decides when a missing or unreadable one starts
 * afresh. Opening goes through a routine, of which one runs at a time, that waits out a loading
 * and then tries once.
 */
#include "economy/return_bonus/return_reward_system.h"

#include "economy/return_bonus/return_reward_window.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/quests_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/core/engine_log.h"
#include "engine/routines/waits.h"
#include "foundation/config/return_bonus_config.h"
#include "foundation/coroutine_helper.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/time/server_time.h"
#include "ui/popups/quiet_moment.h"

namespace ember {
namespace {

constexpr float kWaitSeconds = 1;

const ReturnBonusConfig* Config() {
  const ConfigurableRoot* root = Contexts::sharedInstance().assets.configurableRoot().value.Get();
  return root ? root->ReturnBonusConfig.Get() : nullptr;
}

}  // namespace

ReturnRewardSystem::ReturnRewardSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, PlayerDataMatcher::CurrentMatch3Level()), _contexts(contexts) {}

void ReturnRewardSystem::Initialize() { CollectPresent(); }

void ReturnRewardSystem::SetReacting(bool isReacting) {
  ReactiveSystem::SetReacting(isReacting);
  if (isReacting) CollectPresent();
}

int ReturnRewardSystem::FindTier(double days) {
  const ReturnBonusConfig* config = Config();
  if (!config) return -1;
  const std::vector<ReturnBonusConfig::ReturnBonusItem>& tiers = config->GetReturnBonusTiers();
  int found = -1;
  for (std::size_t index = 0; index < tiers.size(); ++index) {
    // Both ends count and a later tier wins: with tiers of 3 to 7 and 7 to 14 days, 7 gives index
    // 1, and 2 gives -1.
    if (tiers[index].dayFrom <= days && days <= tiers[index].dayTo) found = static_cast<int>(index);
  }
  return found;
}

Ref<ReturnRewardWindow> ReturnRewardSystem::Window() {
  // Asked again on each call until the window has been built, then kept.
  if (!rewardWindowPopup && _contexts.HasPopup("ReturnRewardWindow")) {
    GameUIEntity& entity = _contexts.FindOrCreatePopup<ReturnRewardWindow>();
    if (entity.hasInstance()) rewardWindowPopup = entity.instance().value.As<ReturnRewardWindow>();
  }
  return rewardWindowPopup;
}

void ReturnRewardSystem::React(const EntityList<PlayerDataEntity>&) {
  if (!ServerTime::SharedInstance()) return;
  PlayerDataContext& player = _contexts.playerData;
  if (player.GetStringValue(ReturnRewardWindow::kTimerKey).empty()) return ReturnRewardWindow::StoreNow();
  const std::optional<double> days = ReturnRewardWindow::DaysAway();
  // The clock was tested above, so no value here means that the stored text could not be read.
  if (!days) {
    EngineLog::Error(fmt::format("not concerted date: \"{}\"; the days away count from now",
                                 player.GetStringValue(ReturnRewardWindow::kTimerKey)));
    return ReturnRewardWindow::StoreNow();
  }

  const int tier = FindTier(*days);
  if (tier < 0) return;
  // A tier of 0 or more comes only from a config, so `Config()` is not null here.
  const ReturnBonusConfig::ReturnBonusItem& item = Config()->GetReturnBonusTiers()[static_cast<std::size_t>(tier)];
  if (item.rewardsList.empty()) return;
  const Ref<ReturnRewardWindow> window = Window();
  if (!window) return;

  std::vector<Reward> rewards;
  rewards.reserve(item.rewardsList.size());
  for (const ReturnBonusConfig::ReturnBonusReward& reward : item.rewardsList)
    rewards.push_back({reward.reward, reward.amount});
  window->SetReward(std::move(rewards), false, "return_reward");
  window->lastID = tier;

  // The rewards are ready by now, but the window is left for a later level when quests have tasks
  // waiting.
  if (_contexts.quests.HasTasksWaiting()) return;
  if (!showCoroutineStarted) TryToShow();
}

void ReturnRewardSystem::TryToShow() {
  showCoroutineStarted = true;
  CoroutineHelper::Instance().StartRoutine(ShowWhenFree(this));
}

Routine ReturnRewardSystem::ShowWhenFree(Ref<ReturnRewardSystem> self) {
  // Over a change of scene it waits; over a popup it gives way, and is offered again at the next level.
  while (self && self->_contexts.shared.hasLoading() && self->_contexts.IsLoading()) co_await Seconds{kWaitSeconds};
  if (self) {
    const Ref<ReturnRewardWindow> window = self->Window();
    // Tried once, with no loop: on failure the flag stays set a second longer, and a later
    // reaction may start a new routine.
    if (!window || !window->HasRewards() || !window->Entity ||
        !QuietMoment::TryOpen(self->_contexts, *window->Entity)) {
      co_await Seconds{kWaitSeconds};
    }
  }
  if (self) self->showCoroutineStarted = false;
}

}  // namespace ember
