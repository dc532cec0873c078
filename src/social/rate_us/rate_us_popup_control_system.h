/// Opens the request to rate the game, at most once while the town's loop lives: when the level to play changes to a
/// new one of 7 or more, the game was never rated and the story has no task waiting, it waits for a quiet moment. The
/// first change that a new system sees only records the level.
#pragma once

#include <memory>

#include "ecs/contexts/player_data_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;
class RateUsPopup;

class RateUsPopupControlSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  static constexpr int kFirstLevel = 7;

  explicit RateUsPopupControlSystem(Contexts& contexts);

  void TryToShow(bool firstSessionShow);

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;

  Contexts& _contexts;
  Ref<RateUsPopup> rateUsPopup;
  /// Shared with the waiting routine, which may outlive the system.
  std::shared_ptr<bool> _showPending = std::make_shared<bool>(false);
  bool _skipFirstTimeExecute = true;
};

}  // namespace ember
