/// Steps that fade a line of text in over the town, and out again, with the story's message overlay.
#pragma once

#include <string>

#include "town/quests/director/quest_action_factory.h"

namespace ember {

class Contexts;

class FadeInAction final : public QuestPostActionDescription {
 public:
  /// The text's key.
  std::string Message;
  /// Seconds that the step lasts after the fade.
  float DelayTime = 0;
  /// Seconds before the fade begins; the text is there from the start.
  float DelayBefore = 0;

  QuestActionType Type() const override { return QuestActionType::Async; }
  void Describe(Fields& fields) override;
};

class FadeOutAction final : public QuestPostActionDescription {
 public:
  QuestActionType Type() const override { return QuestActionType::Async; }
};

class FadeInActionDirectorFactory final : public AsyncDirectorFactory<FadeInAction> {
 public:
  explicit FadeInActionDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  /// Throws `MissingError` when it is subscribed while the scene has no message overlay.
  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

class FadeOutActionDirectorFactory final : public AsyncDirectorFactory<FadeOutAction> {
 public:
  explicit FadeOutActionDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  /// The text goes when the fade ends, or when the step is given up before.
  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

}  // namespace ember
