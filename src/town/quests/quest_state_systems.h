/// The player's place in the story across runs: the saved list of active and completed tasks, read or seeded when the
/// town starts, turned into the tasks' flags, and kept in step with them while the town runs.
///
/// `ChangeActiveQuestsSystem` comes first in the world loop and makes sure the state exists; `InitializeQuestsSystem`
/// comes later, sets up the director and activates the state once the terms are accepted. Until then no task is
/// `Active` or `Started`.
#pragma once

#include "ecs/contexts/quests_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;

class ChangeActiveQuestsSystem final : public ReactiveSystem<QuestsEntity> {
 public:
  explicit ChangeActiveQuestsSystem(Contexts& contexts);

  /// Reads the saved state, or seeds a new player's with the first tasks.
  void Initialize() override;

 private:
  bool Accepts(const QuestsEntity& entity) const override;
  /// Keeps the saved ids in step with the `Active` and `Started` flags. It asks for no save.
  void React(const EntityList<QuestsEntity>& entities) override;

  Contexts& _contexts;
};

class InitializeQuestsSystem final : public System {
 public:
  explicit InitializeQuestsSystem(Contexts& contexts);

  /// Makes the director, repairs the saved state and activates it, at once or once the terms are accepted.
  void Initialize() override;

 private:
  Contexts& _contexts;
};

}  // namespace ember
