/*
 * Runs the countdown between two offers of the wheel. React fixes the end moment in player data,
 * refills the video spins and starts ScheduleReminder, which sets the reminder and begins the
 * ticking; TimerCompleted then starts Activate, which waits for the level and shows the button.
 * The end moment is kept with the player, while `waitCoroutine` and `isTimerStarted` guard against
 * a second start in the running session. WheelOfFortune closes the circle: after the last video
 * spin it sets the end moment idle and replaces WheelCompletedClaim.
 */
#include "economy/wheel/wheel_games_count_cooldown_system.h"

#include <fmt/format.h>

#include "economy/wheel/wheel_of_fortune.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/random.h"
#include "engine/routines/routine.h"
#include "foundation/config/wheel_of_fortune_config.h"
#include "foundation/coroutine_helper.h"
#include "foundation/registries/prefabs_manager.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/time/server_time.h"
#include "social/notifications/game_notifications_manager.h"
#include "ui/buttons/common_popup_button.h"
#include "ui/hud/top_panel.h"
#include "ui/popups/quiet_moment.h"

namespace ember {
namespace {

// Marks that no countdown has been set. WheelOfFortune::PaySpin writes the same value once the
// video spins are used up.
constexpr DateTime kIdle = WheelAfterClaimCooldownComponent::DataConst;
constexpr int kReminderWordings = 3;
/// The reminder comes when the wheel is surely back.
constexpr TimeSpan kReminderDelay = TimeSpan::FromTicks(TimeSpan::kTicksPerSecond);
constexpr float kLookAgainSeconds = 1;

}  // namespace

WheelGamesCountCooldownSystem::WheelGamesCountCooldownSystem(Contexts& contexts)
    : CooldownSystem(contexts, PlayerDataMatcher::DailyBonusClaimedFinaly()) {
  Watch(PlayerDataMatcher::WheelCompletedClaim());
}

void WheelGamesCountCooldownSystem::Initialize() {
  PlayerDataContext& player = _contexts.playerData;
  player.ReplaceDailyBonusClaimedFinaly(player.hasDailyBonusClaimedFinaly() &&
                                        player.dailyBonusClaimedFinaly().claimedFinalyToday);
}

void WheelGamesCountCooldownSystem::TearDown() {
  CooldownSystem::TearDown();
  // Both routines hold a bare pointer to this system, so they must not outlive it.
  _reminding.Stop();
  _activating.Stop();
}

WheelOfFortuneConfig& WheelGamesCountCooldownSystem::Config() const {
  return *_contexts.assets.configurableRoot().value->WheelOfFortuneConfig;
}

DateTime& WheelGamesCountCooldownSystem::EtaTime() const {
  return _contexts.playerData.wheelAfterClaimCooldown().etaTime;
}

int WheelGamesCountCooldownSystem::StoredVideoSpins() const {
  return _contexts.playerData.GetIntValue(Config().GetAvailableSpinsForADsPrefsKey(), 0);
}

void WheelGamesCountCooldownSystem::React(const EntityList<PlayerDataEntity>& entities) {
  if (!ServerTime::SharedInstance()) return;
  PlayerDataContext& player = _contexts.playerData;

  isCompletedWheel = false;
  for (const PlayerDataEntity& entity : entities) {
    if (!entity.hasWheelCompletedClaim()) continue;
    isCompletedWheel = entity.wheelCompletedClaim().completed;
    break;
  }
  const bool claimedToday = player.hasDailyBonusClaimedFinaly() && player.dailyBonusClaimedFinaly().claimedFinalyToday;
  // While ScheduleReminder still waits for its first frame or for the clock, `isTimerStarted` is
  // not set yet; `waitCoroutine` keeps a further React from starting a second routine.
  if (waitCoroutine || (!claimedToday && !isCompletedWheel)) return;

  // An end moment that is already stored, say from an earlier session, is kept, so a restart does
  // not lengthen the wait.
  if (EtaTime() == kIdle) {
    TimeSpan duration = isCompletedWheel ? TimeSpan::FromMinutes(Config().GetRepeatCooldownInMinutes())
                                         : WheelAfterClaimCooldownComponent::WheelAfterClaimCooldownTime;
    const bool tutorPassed = player.hasWheelTutorSpin() && player.wheelTutorSpin().tutorPassed;
    // Overrides both durations: before the tutorial's spin, a configured 240 minutes still becomes
    // 2 seconds.
    if (!tutorPassed) duration = kFirstWheelCooldown;
    EtaTime() = ServerTime::SharedInstance()->Now() + duration;
    player.Save(DataTypes::Resources);
  } else if (isTimerStarted) {
    return;
  }

  const int cycle = Config().GetAvailableSpinsForADs();
  if (StoredVideoSpins() != cycle) player.SetIntValue(Config().GetAvailableSpinsForADsPrefsKey(), cycle);
  // ScheduleReminder also starts the ticking, so with a cycle of 0 video spins no countdown runs.
  if (StoredVideoSpins() > 0) _reminding = CoroutineHelper::Instance().StartRoutine(ScheduleReminder(this));
}

Routine WheelGamesCountCooldownSystem::ScheduleReminder(WheelGamesCountCooldownSystem* system) {
  system->waitCoroutine = true;
  // Without a game clock there is no telling when the wheel is back: wait for the next clock.
  do {
    co_await NextFrame{};
  } while (!ServerTime::SharedInstance());
  GameNotificationsManager& reminders = GameNotificationsManager::Instance();
  reminders.RemovePending(kReminderId);
  const TimeSpan untilBack = system->EtaTime() - ServerTime::SharedInstance()->Now();
  // The upper bound is exclusive, hence the + 1: the draw is 1, 2 or 3, and a 2 gives the key
  // notif_text_extra_roulette_02.
  const std::string wording = fmt::format("notif_text_extra_roulette_{:02}", Random().Range(1, kReminderWordings + 1));
  // The span is measured on the game clock and then laid on the device's local time, so a
  // difference between the two clocks does not shift the reminder. With 2 hours left it is set for
  // 2 hours and 1 second from now.
  reminders.Add(kReminderId, DateTime::LocalNow() + untilBack + kReminderDelay, wording + "_title", wording + "_body",
                wording);
  system->StartTicking();
  system->isTimerStarted = true;
  system->waitCoroutine = false;
}

void WheelGamesCountCooldownSystem::TimerCompleted() {
  // The end moment stays: only the wheel makes it idle again, when a cycle has been spun.
  _activating = CoroutineHelper::Instance().StartRoutine(Activate(this));
  GameNotificationsManager::Instance().RemovePending(kReminderId);
}

Routine WheelGamesCountCooldownSystem::Activate(WheelGamesCountCooldownSystem* system) {
  Contexts& contexts = system->_contexts;
  // The level must be above the configured one: with 10 configured, the wait ends at level 11.
  while (system->Config().GetMatch3LevelPassToActivate() >= Contexts::Match3Level()) {
    co_await Seconds{kLookAgainSeconds};
  }
  PlayerDataContext& player = contexts.playerData;
  const bool tutorPassed = player.hasWheelTutorSpin() && player.wheelTutorSpin().tutorPassed;
  if (!tutorPassed) {
    // The first wheel opens by itself, and keeps its tutorial for the player's first spin.
    while (!QuietMoment::IsQuiet(contexts)) co_await Seconds{kLookAgainSeconds};
    system->ShowWheelButton();
    GameUIEntity& popup = contexts.FindOrCreatePopup(WheelOfFortune::kName);
    popup.SetClose(false);
    QuietMoment::TryOpen(contexts, popup);
  } else {
    system->ShowWheelButton();
  }
  // Cleared after the button is there, so that until then React finds a running timer and returns
  // early on the stored end moment.
  system->isTimerStarted = false;
  player.Save(DataTypes::Resources);
}

void WheelGamesCountCooldownSystem::ShowWheelButton() const {
  const Ref<GameUIEntity> button = _contexts.gameUI.GetEntityWithName(WheelOfFortune::kButtonName);
  // A closed button is opened again instead of building a second one, and an open one is left as
  // it is.
  if (!button || !button->isButton()) return CreateWheelButton();
  if (button->isOpen()) return;
  button->SetOpen(true);
  if (button->hasButtonInstance() && button->buttonInstance().value) button->buttonInstance().value->SetActive(true);
}

void WheelGamesCountCooldownSystem::CreateWheelButton() const {
  const Ref<TopPanel> panel = TopPanel::Of(_contexts);
  const PrefabObject& prefab = _contexts.PrefabManager().ById(WheelOfFortuneButtonPrefabId);
  if (!panel || !panel->LeftPanel || !prefab.GameObject) {
    EngineLog::Warning("The wheel of fortune's button has no place in the top panel");
    return;
  }
  Node& node = prefab.GameObject->Instantiate(panel->LeftPanel.Get());
  CommonPopupButton& button = node.Require<CommonPopupButton>();
  button.Inject(_contexts);
  button.Entity->AddButtonInstance(node);
  button.Entity->SetOpen(true);
}

}  // namespace ember
