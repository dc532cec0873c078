/// Moves the town to another location. The location begins afresh: no building or garbage states, no lifted covers.
#pragma once

#include <string>

#include "town/quests/director/quest_action_factory.h"

namespace ember {

class Contexts;

class ChangeActiveSceneAction final : public QuestPostActionDescription {
 public:
  std::string ActiveSceneId;

  QuestActionType Type() const override { return QuestActionType::Sync; }
  void Describe(Fields& fields) override;
};

class ChangeActiveSceneFactory final : public SyncDirectoryFactory<ChangeActiveSceneAction> {
 public:
  explicit ChangeActiveSceneFactory(Contexts& contexts) : _contexts(contexts) {}

  /// The characters stay marked active only when the location stays the same.
  void Apply(const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

}  // namespace ember
