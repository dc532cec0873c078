/// The story's step that lays or lifts a location's cover. It does not wait for the cover's animation.
#pragma once

#include <string>

#include "town/quests/director/quest_action_factory.h"

namespace ember {

class Contexts;

class SceneBlackoutDescription final : public QuestPostActionDescription {
 public:
  std::string SceneName;
  /// True lays the cover and closes the location; false lifts it.
  bool IsActive = false;

  QuestActionType Type() const override { return QuestActionType::Async; }
  void Describe(Fields& fields) override;
};

class SceneBlackoutActionProcessor final : public AsyncDirectorFactory<SceneBlackoutDescription> {
 public:
  explicit SceneBlackoutActionProcessor(Contexts& contexts) : _contexts(contexts) {}

  /// Fails on subscription when given another kind of step.
  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

}  // namespace ember
