/// When the wheel of fortune is offered. Once the day's daily bonus has been claimed, or once a cycle of video spins
/// has been used up, a countdown starts, the cycle's video spins are refilled and the device is asked to remind the
/// player; when it is over and the player is past the wheel's level, the wheel's button comes into the top panel. The
/// very first time the wheel also opens by itself, at a quiet moment.
#pragma once

#include "economy/cooldown_system.h"
#include "engine/routines/waits.h"

namespace ember {

class Routine;
class WheelOfFortuneConfig;

class WheelGamesCountCooldownSystem final : public CooldownSystem {
 public:
  static constexpr const char* WheelOfFortuneButtonPrefabId = "WheelOfFortune_button";
  static constexpr const char* kReminderId = "roulette";
  /// Before the very first wheel.
  static constexpr TimeSpan kFirstWheelCooldown = TimeSpan::FromTicks(2 * TimeSpan::kTicksPerSecond);

  explicit WheelGamesCountCooldownSystem(Contexts& contexts);

  void Initialize() override;
  void TearDown() override;

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;
  DateTime& EtaTime() const override;
  void SetTime() override {}
  void TimerCompleted() override;

  WheelOfFortuneConfig& Config() const;
  int StoredVideoSpins() const;
  void CreateWheelButton() const;
  /// Shows the button that is there, or makes one.
  void ShowWheelButton() const;

  static Routine ScheduleReminder(WheelGamesCountCooldownSystem* system);
  static Routine Activate(WheelGamesCountCooldownSystem* system);

  bool isCompletedWheel = false;
  bool isTimerStarted = false;
  bool waitCoroutine = false;
  RoutineHandle _reminding;
  RoutineHandle _activating;
};

}  // namespace ember
