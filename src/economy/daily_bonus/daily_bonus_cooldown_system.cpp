/*
 * Keeps the daily bonus's day turning and offers its popup. Writing the bonus index, even with the
 * same value, is the signal that brings React, which sets an end moment when there is none, ends a
 * day that has passed, or resumes the countdown. When the countdown ends, TimerCompleted reopens
 * the gift and writes the index again, so the cycle starts over. Alongside, one routine polls each
 * second for a quiet moment to open the popup, until the gift is claimed or a level is found
 * running.
 */
#include "economy/daily_bonus/daily_bonus_cooldown_system.h"

#include "app/loading/scene_names.h"
#include "debug/town/cheat_menu.h"
#include "economy/daily_bonus/daily_bonus_popup.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/random.h"
#include "engine/routines/waits.h"
#include "engine/scene/scene_manager.h"
#include "foundation/coroutine_helper.h"
#include "foundation/time/server_time.h"
#include "social/notifications/game_notifications_manager.h"
#include "ui/popups/letter_migration_popup.h"
#include "ui/popups/quiet_moment.h"

namespace ember {
namespace {

// Stands for "no end moment set"; React answers it by working out the next reset.
constexpr DateTime kIdle = LivesCooldownComponent::DataConst;
constexpr TimeSpan kDay = TimeSpan::FromTicks(TimeSpan::kTicksPerDay);
constexpr TimeSpan kSecond = TimeSpan::FromTicks(TimeSpan::kTicksPerSecond);
constexpr float kPollSeconds = 1;
constexpr int kReminderWordings = 3;

bool IsLetterShown() {
  const LetterMigrationPopup* letter = LetterMigrationPopup::GetInstanceMessageBox();
  return letter && letter->GetNode().IsActive();
}

}  // namespace

DailyBonusCooldownSystem::DailyBonusCooldownSystem(Contexts& contexts)
    : GameDayCooldownSystem(contexts, PlayerDataMatcher::DailyBonusIndex()) {}

void DailyBonusCooldownSystem::Initialize() {
  PlayerDataContext& player = _contexts.playerData;
  // The week's position is kept when both the marker and a stored index exist; otherwise the week
  // starts at its first day. Either way the index is written, because that write is what wakes
  // React.
  if (Prefs().HasKey(kUpdatedKey) && player.hasDailyBonusIndex()) {
    player.ReplaceDailyBonusIndex(player.dailyBonusIndex().rewardIndex);
  } else {
    player.ReplaceDailyBonusIndex(0);
    Prefs().SetInt(kUpdatedKey, 1);
  }
  player.ReplaceDailyBonusCooldown(player.hasDailyBonusCooldown() ? player.dailyBonusCooldown().etaTime : kIdle);
  if (!player.hasDailyBonusClaimed()) player.ReplaceDailyBonusClaimed(false);
}

DateTime DailyBonusCooldownSystem::NextReset(DateTime localNow, DateTime gameNow) {
  // At 08:00 tomorrow's 10:00 is 26 hours off, more than a day, so today's 10:00 is taken, 2 hours
  // off. At 11:00 it is 23 hours off and stays. At 10:00 sharp it is exactly a day off and stays
  // too.
  const DateTime tomorrows = ResetTime(localNow, gameNow, 0);
  // Before 10:00 the day changes today.
  return tomorrows - gameNow > kDay ? ResetTime(localNow, gameNow, -1) : tomorrows;
}

DateTime DailyBonusCooldownSystem::CalculateResetTime(int dayMinus) const {
  // Reads the game clock directly, so it may be called only while there is one.
  return ResetTime(DateTime::LocalNow(), ServerTime::SharedInstance()->Now(), dayMinus);
}

bool DailyBonusCooldownSystem::CanShow() const {
  return Contexts::Match3Level() > _levelsNeedToShow || *CheatMenu::DailyBonusCheat;
}

bool DailyBonusCooldownSystem::IsClaimed() const {
  const PlayerDataContext& player = _contexts.playerData;
  return player.hasDailyBonusClaimed() && player.dailyBonusClaimed().claimedToday;
}

void DailyBonusCooldownSystem::React(const EntityList<PlayerDataEntity>&) {
  if (!ServerTime::SharedInstance()) return;
  GameNotificationsManager::Instance().RemovePending(kNotificationId);
  const DateTime now = ServerTime::SharedInstance()->Now();
  if (EtaTime() == kIdle) {
    // Written in place, which does not wake React again as replacing the index would; hence the
    // explicit save.
    EtaTime() = NextReset(DateTime::LocalNow(), now);
    _contexts.playerData.Save(DataTypes::Resources);
    StartRxTimer();
  } else if (EtaTime() < now) {
    // The day changed while the game was closed, or behind a level.
    TimerCompleted();
    // TimerCompleted has written the index, so React comes again with an idle end moment, and that
    // pass sets the new reset and makes the offer.
    return;
  } else {
    // An end moment equal to now also comes here, and the first tick ends it.
    StartRxTimer();
  }
  // The flag keeps it to one polling routine, however often the index is written.
  if (!IsClaimed() && !_showCoroutineStarted && CanShow()) TryToShow();
}

DateTime& DailyBonusCooldownSystem::EtaTime() const { return _contexts.playerData.dailyBonusCooldown().etaTime; }

void DailyBonusCooldownSystem::ScheduleReminder() const {
  GameNotificationsManager& reminders = GameNotificationsManager::Instance();
  reminders.RemovePending(kNotificationId);
  // Tested after the removal, so a player below the level keeps no older reminder either.
  if (!CanShow()) return;
  const std::string wording = fmt::format("notif_text_daily_{:02}", Random().Range(1, kReminderWordings + 1));
  // The end moment is on the game clock but the reminder fires by the device's, so the time left
  // is carried over: 2 hours left at 08:00 on the device gives 10:00:01. The extra second puts it
  // after the change of day.
  const DateTime fireTime = DateTime::LocalNow() + (EtaTime() - ServerTime::SharedInstance()->Now()) + kSecond;
  reminders.Add(kNotificationId, fireTime, wording + "_title", wording + "_body", wording);
}

void DailyBonusCooldownSystem::StartRxTimer() {
  ScheduleReminder();
  StartTicking();
}

void DailyBonusCooldownSystem::TimerCompleted() {
  GameNotificationsManager::Instance().RemovePending(kNotificationId);
  PlayerDataContext& player = _contexts.playerData;
  // The end moment and the claim must be reset before the index is written below: React chooses
  // its branch by the first and makes its offer by the second. With the old end moment it would
  // land here again.
  EtaTime() = kIdle;
  player.dailyBonusClaimed().claimedToday = false;
  // StartTicking leaves a running countdown alone, so the old one is dropped to let the new day
  // start its own.
  StopTicking();
  // Starts the next day: a new reset moment, a new countdown, and the popup offered.
  player.ReplaceDailyBonusIndex(player.dailyBonusIndex().rewardIndex);
  player.Save(DataTypes::Resources);
}

void DailyBonusCooldownSystem::TryToShow() {
  _showCoroutineStarted = true;
  CoroutineHelper::Instance().StartRoutine(ShowWhenQuiet(this));
}

// OpenPopup also says true for a popup that is already open, so the loop goes on watching it:
// closed without a claim, it is offered again at a later poll. The system is tested anew after
// each wait, as it may be gone by then.
Routine DailyBonusCooldownSystem::ShowWhenQuiet(Ref<DailyBonusCooldownSystem> self) {
  while (self && !self->IsClaimed()) {
    if (!IsLetterShown() && self->OpenPopup()) {
      co_await Seconds{kPollSeconds};
      continue;
    }
    // Behind a level the offer waits for the next arrival in the town.
    if (!self->IsTownBusy() && Scenes().Find(SceneNames::Match3)) break;
    co_await Seconds{kPollSeconds};
  }
  if (self) self->_showCoroutineStarted = false;
}

bool DailyBonusCooldownSystem::OpenPopup() {
  if (!_contexts.HasPopup("DailyBonusPopup")) return false;
  GameUIEntity& entity = _contexts.FindOrCreatePopup<DailyBonusPopup>();
  if (entity.isOpen() && entity.hasInstance()) return true;
  if (!QuietMoment::TryOpen(_contexts, entity)) return false;
  // Hooked once per popup: while one is remembered no second handler is added, and KillPopup
  // forgets it so that the next instance can be hooked.
  if (!_popup && entity.hasInstance()) {
    _popup = entity.instance().value.As<DailyBonusPopup>();
    if (_popup) _popup->OnKill.Add(this, &DailyBonusCooldownSystem::KillPopup);
  }
  return true;
}

void DailyBonusCooldownSystem::KillPopup() {
  if (_popup) _popup->OnKill.RemoveAll(this);
  _popup = nullptr;
}

}  // namespace ember
