/// Steps of the town's tutorial: arrows that point at the interface, a hint with a picture, and the report of a step
/// that the player has done.
#pragma once

#include <string>
#include <vector>

#include "town/characters/direction.h"
#include "town/quests/director/quest_action_factory.h"
#include "ui/tutorial/tutorial_help_message_popup.h"

namespace ember {

class Contexts;
class GameUIEntity;
template <class E>
class EntityGroup;

/// Lasts `WaitingTime` seconds; with `isBlockOtherButton` only the listed buttons stay clickable, until a later step
/// unlocks the others.
class TutorialArrowAction final : public QuestPostActionDescription {
 public:
  struct Pair {
    std::string Id;
    Direction ArrowDirection = Direction::NorthEast;

    void Describe(Fields& fields);
  };

  std::vector<Pair> Buttons;
  /// Kept for the authors; nothing reads them.
  bool isFade = false;
  std::string FadePrefabId;
  int WaitingTime = 0;
  bool isBlockOtherButton = false;

  QuestActionType Type() const override { return QuestActionType::Async; }
  void Describe(Fields& fields) override;
};

/// Shows or hides the hint, and goes on at once.
class ShowTutorialHelpAction final : public QuestPostActionDescription {
 public:
  bool Show = true;
  std::string TextId;
  std::string SpriteId;
  TutorHelpPosition Position{};

  QuestActionType Type() const override { return QuestActionType::Async; }
  void Describe(Fields& fields) override;
};

/// Shows a step of the tutorial arrows, or closes them, and goes on at once.
class SpawnUIPrefabAction final : public QuestPostActionDescription {
 public:
  bool Show = true;
  /// The step to show.
  std::string InstanceId;

  QuestActionType Type() const override { return QuestActionType::Async; }
  void Describe(Fields& fields) override;
};

/// Reports to analytics that the player has come to a step of the tutorial.
class TutorStepCompleteAction final : public QuestPostActionDescription {
 public:
  int stepNumber = 0;

  QuestActionType Type() const override { return QuestActionType::Sync; }
  void Describe(Fields& fields) override;
};

class TutorialArrowActioAsyncDirector final : public AsyncDirectorFactory<TutorialArrowAction> {
 public:
  explicit TutorialArrowActioAsyncDirector(Contexts& contexts);

  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  [[maybe_unused]] Contexts& _contexts;
  EntityGroup<GameUIEntity>& _buttons;
};

class ShowTutorialHelpAsyncDirectorFactory final : public AsyncDirectorFactory<ShowTutorialHelpAction> {
 public:
  explicit ShowTutorialHelpAsyncDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

class SpawnUIPrefabActionAsyncDirectorFactory final : public AsyncDirectorFactory<SpawnUIPrefabAction> {
 public:
  explicit SpawnUIPrefabActionAsyncDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

class TutorStepCompleteDirectorFactory final : public SyncDirectoryFactory<TutorStepCompleteAction> {
 public:
  explicit TutorStepCompleteDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  void Apply(const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  [[maybe_unused]] Contexts& _contexts;
};

}  // namespace ember
