/// The day of the shop's free coins. The offer opens again at the first 10:00 of the device's clock on the next
/// calendar day after it was set, and while it is open, from level 7 on, a notice on the town's display says so.
/// The shop's free-coins item marks it taken.
#pragma once

#include "economy/game_day_cooldown_system.h"
#include "engine/routines/routine.h"

namespace ember {

class FreeCoinsNotificationAnimator;

class FreeDailyCoinsCooldownSystem final : public GameDayCooldownSystem {
 public:
  /// The notice shows above this level.
  static constexpr int _levelsNeedToShow = 6;

  explicit FreeDailyCoinsCooldownSystem(Contexts& contexts);

  void Initialize() override;

  /// 10:00 of the device's next calendar day, on the game clock, also before 10:00 today.
  DateTime CalculateResetTime() const;
  bool CanShow() const;

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;
  DateTime& EtaTime() const override;
  void TimerCompleted() override;

  FreeCoinsNotificationAnimator* Animator();
  void TryToShow();
  static Routine ShowWhenQuiet(Ref<FreeDailyCoinsCooldownSystem> self);

  Ref<FreeCoinsNotificationAnimator> _notificationAnimatorScript;
};

}  // namespace ember
