/// Tells every running event, one that holds `EventIsActive`, when the player's level changes and when a puzzle ends: a
/// win, also one on the last move, or anything else. The events and the resources are saved afterwards. It runs in the
/// town and in the puzzle.
#pragma once

#include "ecs/contexts/player_data_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;
enum class Match3ResultTypes;

class EventsDifferentReactionsSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  explicit EventsDifferentReactionsSystem(Contexts& contexts);

  static bool IsWin(Match3ResultTypes result);

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;

  Contexts& _contexts;
  EntityGroup<PlayerDataEntity>& _running;
};

}  // namespace ember
