/// The systems that keep the quest window's rows in step with the tasks, and open the window by itself while the
/// player is new.
#pragma once

#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;

/// Gives each visible active task a row, or hands its chain's row on to it.
class AddQuestToWindowSystem final : public ReactiveSystem<QuestsEntity> {
 public:
  explicit AddQuestToWindowSystem(Contexts& contexts);

  /// Switched on again after a change of scene, it looks at every active task: a story scene that the player left for
  /// a level may have offered one while the town was being taken down.
  void SetReacting(bool isReacting) override;

 private:
  void React(const EntityList<QuestsEntity>& entities) override;

  Contexts& _contexts;
};

/// Lets the row of a completed task go, once the last stage of its chain is done.
class RemoveCompletedQuestFromWindowSystem final : public ReactiveSystem<QuestsEntity> {
 public:
  explicit RemoveCompletedQuestFromWindowSystem(Contexts& contexts);

 private:
  bool Accepts(const QuestsEntity& entity) const override { return entity.isCompleted(); }
  void React(const EntityList<QuestsEntity>& entities) override;

  Contexts& _contexts;
};

/// During the first levels, shows the window after each new level, when nothing else is on screen or waiting.
class QuestsPopupAutoOpenSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  static constexpr int kFirstLevel = 2;
  static constexpr int kLastLevel = 6;
  static constexpr float kDelaySeconds = 0.5f;

  explicit QuestsPopupAutoOpenSystem(Contexts& contexts);

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;
  void OpenIfQuiet(int level);

  Contexts& _contexts;
};

}  // namespace ember
