/// A countdown to the change of the game day, which comes at 10:00 on the device's clock and is kept on the game
/// clock. The daily bonus and the shop's free coins run on it; each offers itself again when the town comes back from
/// a level.
#pragma once

#include "economy/cooldown_system.h"

namespace ember {

class GameDayCooldownSystem : public CooldownSystem {
 public:
  /// The town comes back from a level: the day is looked at again, as at every arrival in the town.
  void SetReacting(bool isReacting) override;

  /// The 10:00 of the device's clock that is `dayMinus` + 1 days from `localNow`'s date, on the game clock that reads
  /// `gameNow` at that moment.
  static DateTime ResetTime(DateTime localNow, DateTime gameNow, int dayMinus);

 protected:
  using CooldownSystem::CooldownSystem;

  /// The day's change shows no countdown.
  void SetTime() override {}

  /// A scene is changing, a popup is open or the story has a task waiting to play.
  bool IsTownBusy() const;

  bool _showCoroutineStarted = false;
};

}  // namespace ember
