/// Steps that let night fall over the town, and day break again. Each reports the story's day to analytics when the
/// task is built, before anything of it plays.
#pragma once

#include "engine/core/math.h"
#include "town/quests/director/quest_action_factory.h"

namespace ember {

class Contexts;

class StartNightAction final : public QuestPostActionDescription {
 public:
  QuestActionType Type() const override { return QuestActionType::Async; }
};

class StartDayAction final : public QuestPostActionDescription {
 public:
  QuestActionType Type() const override { return QuestActionType::Async; }
};

class StartNightActionFactory final : public AsyncDirectorFactory<StartNightAction> {
 public:
  /// Remembers how dark the night camera's background makes the night.
  explicit StartNightActionFactory(Contexts& contexts);

  /// Looks at the active character at once. The step lasts as long as the night takes to fall.
  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
  Rgba _nightColor{0, 0, 0, 1};
};

class StartDayActionFactory final : public AsyncDirectorFactory<StartDayAction> {
 public:
  explicit StartDayActionFactory(Contexts& contexts) : _contexts(contexts) {}

  /// The night's nodes and camera go when the step ends, however it ends.
  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

}  // namespace ember
