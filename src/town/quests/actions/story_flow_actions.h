/// Steps that move the story on: the start of a puzzle level, and the player's balance set to the start values.
#pragma once

#include "engine/core/run_local.h"
#include "town/quests/director/quest_action_factory.h"

namespace ember {

class Contexts;

class StartMatchThreeAction final : public QuestPostActionDescription {
 public:
  QuestActionType Type() const override { return QuestActionType::Async; }
};

class ApplyRemoteBalanceAction final : public QuestPostActionDescription {
 public:
  QuestActionType Type() const override { return QuestActionType::Sync; }
};

/// Starts the player's level and goes on at once.
class StartMatchThreeAsyncDirectorFactory final : public AsyncDirectorFactory<StartMatchThreeAction> {
 public:
  /// Set when the latest start of a level came from the story. The quests read and clear it.
  static inline RunLocal<bool> StartMatch3{false};

  explicit StartMatchThreeAsyncDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

/// Puts the configured start balance, or the downloaded one, in place of the player's coins, lives, spins and boosters.
class ApplyRemoteBalanceDirectorFactory final : public SyncDirectoryFactory<ApplyRemoteBalanceAction> {
 public:
  explicit ApplyRemoteBalanceDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  void Apply(const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

}  // namespace ember
