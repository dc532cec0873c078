/// Steps that lock the interface's buttons, or wait for one of them to be pressed. A button is known by its name
/// and, where it has one, its own name behind that of its popup.
#pragma once

#include <string>
#include <vector>

#include "town/quests/director/quest_action_factory.h"

namespace ember {

class Contexts;
class GameUIEntity;
template <class E>
class EntityGroup;

/// Waits for a press of any of the buttons; the press does what it always does.
class WaitClickOnButtonAction final : public QuestPostActionDescription {
 public:
  std::vector<std::string> ButtonIds;

  QuestActionType Type() const override { return QuestActionType::Async; }
  void Describe(Fields& fields) override;
};

/// By default locks every button but those listed. What it locks stays locked after the task, until another such
/// step unlocks it.
class BlockButtonAction final : public QuestPostActionDescription {
 public:
  bool isBlocking = true;
  /// Applies the lock to the buttons that are not listed; the listed ones are always unlocked.
  bool exceptMode = true;
  /// While it is set no button reacts at all.
  bool globalBlocking = false;
  std::vector<std::string> ButtonIds;

  QuestActionType Type() const override { return QuestActionType::Sync; }
  void Describe(Fields& fields) override;
};

class WaitClickOnButtonAsyncDirectorFactory final : public AsyncDirectorFactory<WaitClickOnButtonAction> {
 public:
  explicit WaitClickOnButtonAsyncDirectorFactory(Contexts& contexts);

  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  [[maybe_unused]] Contexts& _contexts;
  EntityGroup<GameUIEntity>& _clicks;
};

class BlockButtonActionSyncDirector final : public SyncDirectoryFactory<BlockButtonAction> {
 public:
  explicit BlockButtonActionSyncDirector(Contexts& contexts);

  void Apply(const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
  EntityGroup<GameUIEntity>& _buttons;
};

/// The name by which the story lists a button: its own name where it has one.
const std::string& ButtonName(const GameUIEntity& button);
bool IsListed(const std::vector<std::string>& ids, const std::string& name);

}  // namespace ember
