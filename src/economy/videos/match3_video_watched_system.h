/// Pays a watched rewarded video inside a level. It pays as the town does, and also what only a level can pay: three
/// more moves after a loss, and the doubled coins of a win. Its booster draw comes from the puzzle's generator, so that
/// a replay draws the same.
#pragma once

#include "ecs/contexts/plugins_context.h"
#include "engine/core/ref.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;
class RunTimeData;

namespace match3 {

class VideoWatchedSystem final : public ReactiveSystem<PluginsEntity> {
 public:
  static constexpr int AdditionalMovesAmount = 3;

  /// `hub` is the puzzle scene's; without one the purposes of a level pay nothing.
  VideoWatchedSystem(Contexts& contexts, Ref<RunTimeData> hub);

 private:
  bool Accepts(const PluginsEntity& entity) const override;
  void React(const EntityList<PluginsEntity>& entities) override;
  void Pay(VideoType type);

  void GrantBooster();
  void GrantLife();
  void AddMoves();
  void DoubleLevelCoins();

  Contexts& _contexts;
  Ref<RunTimeData> _runTimeData;
};

}  // namespace match3
}  // namespace ember
