/// Has the player choose a look for a building, free of charge and without a way out, and waits for the choice.
#pragma once

#include <string>

#include "town/quests/director/quest_action_factory.h"

namespace ember {

class Contexts;

class ChoseBuildingAction final : public QuestPostActionDescription {
 public:
  std::string ObjectId;

  QuestActionType Type() const override { return QuestActionType::Async; }
  void Describe(Fields& fields) override;
};

class ChoseBuildingAsyncDirectorFactory final : public AsyncDirectorFactory<ChoseBuildingAction> {
 public:
  explicit ChoseBuildingAsyncDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  /// The step fails for a building left at the marker id, or one that does not exist; by then, for the latter, the
  /// open popups have been closed.
  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

}  // namespace ember
