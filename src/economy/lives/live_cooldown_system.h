/// Gives a life back every twenty minutes while some are missing, in the town and in a level, and has the device remind
/// the player when all are back.
#pragma once

#include "economy/cooldown_system.h"

namespace ember {

class LiveCooldownSystem final : public CooldownSystem {
 public:
  explicit LiveCooldownSystem(Contexts& contexts);

  void Initialize() override;

  /// By the device's local clock.
  DateTime CalculateAllLivesRestoreTime() const;

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;
  DateTime& EtaTime() const override;
  void SetTime() override;
  void TimerCompleted() override;

  int Lives() const;
  void CountDown();
  void Rest();
  void ScheduleReminder() const;
  void ShowLives() const;
};

}  // namespace ember
