/// Ends a step of the story with a reward window. The story does not wait for the player to collect.
#pragma once

#include <string>
#include <vector>

#include "economy/reward.h"
#include "engine/streams/stream.h"
#include "town/quests/director/quest_action_factory.h"

namespace ember {

class Contexts;

class RewardAction final : public QuestPostActionDescription {
 public:
  std::vector<Reward> rewards;
  bool smallReward = false;
  /// The window's title.
  std::string textId;

  QuestActionType Type() const override { return QuestActionType::Async; }
  void Describe(Fields& fields) override;
};

class RewardAsyncDirectorFactory final : public AsyncDirectorFactory<RewardAction> {
 public:
  explicit RewardAsyncDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  /// Throws unless the description is a `RewardAction`.
  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

}  // namespace ember
