/// The day of the daily bonus. The game day changes at 10:00 on the device's clock; the system keeps that moment on the
/// game clock, has the device remind the player of the gift, and offers the daily-bonus popup by itself from level 10
/// on, whenever nothing else is in the way, until today's gift has been claimed.
///
/// A day that ended while the game was closed makes the gift claimable at the next start; missed days neither skip nor
/// restart the week.
#pragma once

#include "economy/game_day_cooldown_system.h"
#include "engine/routines/routine.h"

namespace ember {

class DailyBonusPopup;

class DailyBonusCooldownSystem final : public GameDayCooldownSystem {
 public:
  static constexpr const char* kNotificationId = "daily_noti";
  /// The popup comes by itself above this level.
  static constexpr int _levelsNeedToShow = 9;
  /// The preference that marks the week as set up.
  static constexpr const char* kUpdatedKey = "DailySystemUpdated";

  explicit DailyBonusCooldownSystem(Contexts& contexts);

  void Initialize() override;

  /// The 10:00 of the device's clock that is `dayMinus` + 1 days from today, on the game clock.
  DateTime CalculateResetTime(int dayMinus) const;
  /// The next change of the game day: today's 10:00 while it is ahead, else tomorrow's.
  static DateTime NextReset(DateTime localNow, DateTime gameNow);
  /// From level 10 on, or at any level while the developers ask for it.
  bool CanShow() const;

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;
  DateTime& EtaTime() const override;
  void TimerCompleted() override;

  bool IsClaimed() const;
  /// Reminds the player at the day's change, and counts down to it.
  void StartRxTimer();
  void ScheduleReminder() const;
  void TryToShow();
  static Routine ShowWhenQuiet(Ref<DailyBonusCooldownSystem> self);
  /// Takes the popup from the registry and opens it, if nothing is in the way; says whether it asked.
  bool OpenPopup();
  void KillPopup();

  Ref<DailyBonusPopup> _popup;
};

}  // namespace ember
