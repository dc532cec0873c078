/// Steps that open, close and wait for popups, show or hide the head-up display, and ask for the player's name.
#pragma once

#include <string>

#include "town/quests/director/quest_action_factory.h"

namespace ember {

class Contexts;
class GameUIEntity;
class PlayerDataEntity;
template <class E>
class EntityGroup;

/// Opens or closes a popup, known by its name or its view's class.
class OpenPopupAction final : public QuestPostActionDescription {
 public:
  std::string PopupName;
  bool Show = false;

  QuestActionType Type() const override { return QuestActionType::Sync; }
  void Describe(Fields& fields) override;
};

/// Waits until the popup has closed; one that closed before the wait began does not count.
class WaitClosePopupAction final : public QuestPostActionDescription {
 public:
  std::string PopupName;

  QuestActionType Type() const override { return QuestActionType::Async; }
  void Describe(Fields& fields) override;
};

class ShowGameViewAction final : public QuestPostActionDescription {
 public:
  bool Instant = false;
  /// Shows the display, or hides it.
  bool State = false;

  QuestActionType Type() const override { return QuestActionType::Sync; }
  void Describe(Fields& fields) override;
};

/// Opens the name popup and waits until the player has confirmed a name.
class InputNameAction final : public QuestPostActionDescription {
 public:
  QuestActionType Type() const override { return QuestActionType::Async; }
};

class OpenPopupSyncDirectoryFactory final : public SyncDirectoryFactory<OpenPopupAction> {
 public:
  explicit OpenPopupSyncDirectoryFactory(Contexts& contexts) : _contexts(contexts) {}

  /// Ignores a step of another class. Throws `MissingError` for a popup that does not exist.
  void Apply(const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

class WaitClosePopupAsyncDirectorFactory final : public AsyncDirectorFactory<WaitClosePopupAction> {
 public:
  explicit WaitClosePopupAsyncDirectorFactory(Contexts& contexts);

  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
  EntityGroup<GameUIEntity>& _openPopups;
};

class ShowGameViewActionDirectorFactory final : public SyncDirectoryFactory<ShowGameViewAction> {
 public:
  explicit ShowGameViewActionDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  /// Never forced: a show gives way to an open popup that hides the display.
  void Apply(const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

class InputNameAsyncDirectorFactory final : public AsyncDirectorFactory<InputNameAction> {
 public:
  explicit InputNameAsyncDirectorFactory(Contexts& contexts);

  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
  EntityGroup<PlayerDataEntity>& _names;
  EntityGroup<GameUIEntity>& _openPopups;
};

}  // namespace ember
