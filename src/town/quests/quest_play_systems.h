/// How a task comes to play: a tap on an affordable row or an automatic start marks it `Started`, the schedule queues
/// it on the director's entity, and the player plays the first in the queue through the director, one at a time.
///
/// In the world loop they run as: the automatic start, the schedule, the refresh after a scene change, the tap and the
/// player; a flag that an earlier one sets is seen by the later ones in the same tick.
#pragma once

#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/quests_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;

/// A tap on a quest row: pays with the row's star flight, or shows where stars come from.
class QuestTaskClickSystem final : public ReactiveSystem<GameUIEntity> {
 public:
  explicit QuestTaskClickSystem(Contexts& contexts);

  /// Clears what was not taken, so that a tap acts only in its own tick.
  void Cleanup() override;

 private:
  bool Accepts(const GameUIEntity& entity) const override;
  void React(const EntityList<GameUIEntity>& entities) override;
  void OpenStarInfo();

  Contexts& _contexts;
};

/// Starts the active tasks that start by themselves, whenever a task is completed or un-completed.
class AutoStartActiveQuestsSystem final : public ReactiveSystem<QuestsEntity> {
 public:
  explicit AutoStartActiveQuestsSystem(Contexts& contexts);

 private:
  void React(const EntityList<QuestsEntity>& entities) override;

  Contexts& _contexts;
  EntityGroup<QuestsEntity>& _activeTasks;
};

/// Queues the started tasks on the director's entity, in the order they were started.
class ScheduleQuestSystem final : public ReactiveSystem<QuestsEntity> {
 public:
  explicit ScheduleQuestSystem(Contexts& contexts);

 private:
  bool Accepts(const QuestsEntity& entity) const override;
  void React(const EntityList<QuestsEntity>& entities) override;

  Contexts& _contexts;
};

/// Looks at the queue again once a scene change is over.
class RefreshQuestIfLoadingFinishedSystem final : public ReactiveSystem<SharedEntity> {
 public:
  explicit RefreshQuestIfLoadingFinishedSystem(Contexts& contexts);

 private:
  bool Accepts(const SharedEntity& entity) const override;
  void React(const EntityList<SharedEntity>& entities) override;

  Contexts& _contexts;
};

/// Plays the first queued task while nothing else plays; see `QuestPlayback` for how it ends.
class PlayQuestSystem final : public ReactiveSystem<QuestsEntity> {
 public:
  explicit PlayQuestSystem(Contexts& contexts);

  /// Ends whatever task is playing, which then stays active and unpaid.
  void TearDown() override;

 private:
  void React(const EntityList<QuestsEntity>& entities) override;
  /// False while the first level is being resumed or a login reward is pending.
  bool MayPlay();
  void PlayFirstScheduled(QuestsEntity& director);

  Contexts& _contexts;
};

}  // namespace ember
