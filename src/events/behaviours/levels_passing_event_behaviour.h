/// Every won level counts. Each product of the event is a chest that is reached at its threshold; when one is reached
/// and not yet paid, the entry's "reward_popup_prefab_name" opens at the next quiet moment in the town, and its button
/// pays one chest. The event succeeds once the last chest is paid, and comes back after its sleep.
#pragma once

#include <memory>

#include "engine/routines/waits.h"
#include "events/behaviours/cooldown_event_behaviour.h"

namespace ember {

class Routine;

class LevelsPassingEventBehaviour final : public CooldownEventBehaviour,
                                          public std::enable_shared_from_this<LevelsPassingEventBehaviour> {
 public:
  static constexpr const char* kRewardPopupKey = "reward_popup_prefab_name";

  void LevelCompleted() override;
  void LevelFailed() override;
  void LevelChanged() override;
  /// Pays the first chest that is reached and not yet paid.
  void GiveReward() override;

 protected:
  void DoStartEvent() override;

 private:
  static Routine TryToGetReward(std::weak_ptr<LevelsPassingEventBehaviour> self);
  /// Opens the reward popup for this event; false while the moment is not quiet. True also when there is no such
  /// popup, which ends the wait.
  bool TryOpenRewardPopup();

  /// The routine that waits to open the reward popup; one at a time.
  RoutineHandle tryToGetRewardCor;
};

}  // namespace ember
