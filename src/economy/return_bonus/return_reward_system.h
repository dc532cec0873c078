/// The return bonus. Whenever the player's level is set (at start and after a level is won) it counts the days since
/// the last claim, and when they fall into a tier of `ReturnBonusConfig`, the last tier that fits, it prepares the
/// tier's rewards in `ReturnRewardWindow` and opens it once nothing else is in the way. The bonus stays on offer, at
/// each level, until it is claimed.
///
/// The first check only starts the count. A moment that cannot be read starts it again.
#pragma once

#include "ecs/contexts/player_data_context.h"
#include "engine/entities/reactive_system.h"
#include "engine/routines/routine.h"

namespace ember {

class Contexts;
class ReturnRewardWindow;

class ReturnRewardSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  explicit ReturnRewardSystem(Contexts& contexts);

  void Initialize() override;
  /// A level won while the town slept behind it counts when the town wakes.
  void SetReacting(bool isReacting) override;

  /// The index of the last tier whose days hold `days`, or -1.
  static int FindTier(double days);

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;
  void TryToShow();
  static Routine ShowWhenFree(Ref<ReturnRewardSystem> self);
  Ref<ReturnRewardWindow> Window();

  Contexts& _contexts;
  Ref<ReturnRewardWindow> rewardWindowPopup;
  bool showCoroutineStarted = false;
};

}  // namespace ember
