/*
 * Counts down to the next life while lives are missing and rests when they are full. A change of
 * the lives leads to React(), which chooses between CountDown() and Rest(). When the countdown
 * ends, TimerCompleted() adds the lives that have come due and clears the end, so that the next
 * CountDown() starts a fresh period. The end is stored in the player data, with kIdle meaning that
 * no countdown runs.
 */
#include "economy/lives/live_cooldown_system.h"

#include <algorithm>

#include "economy/lives/more_lives_popup.h"
#include "economy/rewards_manager.h"
#include "ecs/contexts.h"
#include "engine/core/engine_log.h"
#include "engine/core/random.h"
#include "foundation/time/server_time.h"
#include "social/analytics/firebase_manager.h"
#include "social/notifications/game_notifications_manager.h"
#include "ui/hud/top_panel.h"

namespace ember {
namespace {

constexpr DateTime kIdle = LivesCooldownComponent::DataConst;
constexpr TimeSpan kPeriod = LivesCooldownComponent::LifeCooldownTime;
constexpr const char* kReminderId = "life_restore";
constexpr int kReminderWordings = 3;

void Trace(std::string_view line) { EngineLog::Message(fmt::format("LIVES_LOG_TEST {}", line)); }

}  // namespace

LiveCooldownSystem::LiveCooldownSystem(Contexts& contexts) : CooldownSystem(contexts, PlayerDataMatcher::Lives()) {}

// Replaces the lives with the same value, so that the system also reacts at the start, without a
// real change.
void LiveCooldownSystem::Initialize() { _contexts.playerData.ReplaceLives(_contexts.playerData.lives().value); }

// Needs the game clock and a running countdown. With a maximum of 5, 2 lives and 8 minutes to the
// next one, two more periods of 20 minutes follow, which makes 48 minutes from now.
DateTime LiveCooldownSystem::CalculateAllLivesRestoreTime() const {
  const int afterTheNext = std::max(0, RewardsManager::GetMaxLives() - Lives() - 1);
  const TimeSpan untilTheNext = EtaTime() - ServerTime::SharedInstance()->Now();
  return DateTime::LocalNow() + untilTheNext + TimeSpan::FromMinutes(kPeriod.TotalMinutes() * afterTheNext);
}

void LiveCooldownSystem::React(const EntityList<PlayerDataEntity>&) {
  if (!ServerTime::SharedInstance()) return;
  if (Lives() < RewardsManager::GetMaxLives()) {
    CountDown();
  } else {
    Rest();
  }
}

DateTime& LiveCooldownSystem::EtaTime() const { return _contexts.playerData.livesCooldown().etaTime; }

void LiveCooldownSystem::SetTime() {
  const std::string text = MinutesAndSeconds(Remaining());
  // Endless lives write their own time on the top panel, so this countdown keeps off it meanwhile;
  // the popup has a separate text for each.
  const bool isEndless = _contexts.playerData.infiniteLivesCooldown().etaTime > ServerTime::SharedInstance()->Now();
  if (const Ref<TopPanel> panel = TopPanel::Of(_contexts); panel && !isEndless) panel->UpdateLivesTimer(text);
  if (const Ref<MoreLivesPopup> popup = MoreLivesPopup::Of(_contexts)) popup->UpdateTimeCounter(text);
}

void LiveCooldownSystem::TimerCompleted() {
  // The town's countdown goes on behind a level, which has its own; the second to finish finds nothing left to do.
  if (EtaTime() == kIdle) return Trace("the countdown was already reset");

  const int before = Lives();
  // The end itself earns one life and each full period since then another: 45 minutes past the
  // end, 45 / 20 + 1 gives 3. The clamp then cuts this to the lives that are missing, or to none
  // when the lives are already at or above the maximum.
  const std::int64_t possible = (ServerTime::SharedInstance()->Now() - EtaTime()).Ticks() / kPeriod.Ticks() + 1;
  const int amount = static_cast<int>(std::clamp<std::int64_t>(RewardsManager::GetMaxLives() - before, 0, possible));
  _contexts.AddLives(amount);
  Trace(fmt::format("completed: lives {}, possible {}, added {}", before, possible, amount));
  if (before == 0 && Lives() == RewardsManager::MaxLives) EngineLog::Warning("LIVES_LOG_TEST CHECK FOR LIVES BUG!!!");

  if (FirebaseManager* analytics = Analytics()) {
    analytics->EarnVirtualCurrencyRecommended(RewardType::Heart, "auto_fill", amount);
  }
  ShowLives();
  // Cleared only now, because the count of due lives was measured from the old end.
  EtaTime() = kIdle;
}

int LiveCooldownSystem::Lives() const { return _contexts.playerData.lives().value.Data(); }

void LiveCooldownSystem::CountDown() {
  // A running countdown is kept, so losing another life does not push back the next one.
  if (EtaTime() == kIdle) {
    EtaTime() = ServerTime::SharedInstance()->Now() + kPeriod;
    _contexts.playerData.Save(DataTypes::Resources);
  }
  // Scheduled on every change of the lives, since the moment when all are back moves with their
  // number. The end must be set before, as the calculation reads it.
  ScheduleReminder();
  Trace(fmt::format("start: lives {}", Lives()));
  StartTicking();
}

// With nothing to restore, the reminder is withdrawn too, or the device would still announce lives
// the player already has.
void LiveCooldownSystem::Rest() {
  EtaTime() = kIdle;
  _contexts.playerData.Save(DataTypes::Resources);
  GameNotificationsManager::Instance().RemovePending(kReminderId);
  ShowLives();
  StopTicking();
}

void LiveCooldownSystem::ScheduleReminder() const {
  GameNotificationsManager& reminders = GameNotificationsManager::Instance();
  // The earlier reminder goes first, so that a new time replaces the old one.
  reminders.RemovePending(kReminderId);
  const std::string wording = fmt::format("notif_text_life_restore_{:02}", Random().Range(1, kReminderWordings + 1));
  reminders.Add(kReminderId, CalculateAllLivesRestoreTime(), wording + "_title", wording + "_body", wording);
}

void LiveCooldownSystem::ShowLives() const {
  if (const Ref<TopPanel> panel = TopPanel::Of(_contexts)) panel->UpdateLivesCounter();
  if (const Ref<MoreLivesPopup> popup = MoreLivesPopup::Of(_contexts)) popup->UpdateLivesCounter();
}

}  // namespace ember
