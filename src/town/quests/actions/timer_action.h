/// A pause in the story.
#pragma once

#include "town/quests/director/quest_action_factory.h"

namespace ember {

class Contexts;

class TimerAction final : public QuestPostActionDescription {
 public:
  /// In milliseconds.
  int duration = 0;

  QuestActionType Type() const override { return QuestActionType::Async; }
  void Describe(Fields& fields) override;
};

class TimerActionFactory final : public AsyncDirectorFactory<TimerAction> {
 public:
  explicit TimerActionFactory(Contexts& contexts) : _contexts(contexts) {}

  /// Throws unless the step is a `TimerAction`. The pause counts from the subscription.
  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  [[maybe_unused]] Contexts& _contexts;
};

}  // namespace ember
