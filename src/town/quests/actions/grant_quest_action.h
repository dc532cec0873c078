/// Offers further tasks to the player, each with a toast of its own unless it is hidden from the quest window.
#pragma once

#include "town/quests/director/quest_action_factory.h"

namespace ember {

class Contexts;

class GrantQuestAction final : public QuestPostActionDescription {
 public:
  /// In the order of their toasts.
  std::vector<std::string> QuestIds;

  QuestActionType Type() const override { return _type; }
  void Describe(Fields& fields) override;

 private:
  QuestActionType _type = QuestActionType::Sync;
};

/// Passes over a task that is unknown, with a log, or done already.
class GrantQuestActionFactory final : public SyncDirectoryFactory<GrantQuestAction> {
 public:
  explicit GrantQuestActionFactory(Contexts& contexts) : _contexts(contexts) {}

  void Apply(const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

}  // namespace ember
