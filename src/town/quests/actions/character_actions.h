/// Steps that have the town's characters act out the story. A character plays one story action at a time: while it
/// does, it carries `QuestAction`.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "town/characters/actions/composite_action.h"
#include "town/quests/director/quest_action_factory.h"

namespace ember {

class Contexts;

/// Hands the character its actions before anything else it has queued, and waits until it has finished them.
class PlayCharacterAction final : public QuestPostActionDescription {
 public:
  std::string CharacterId;
  /// Puts the character off the map first, so that it comes in from the edge.
  bool SpawnAtTheEdge = false;
  std::shared_ptr<const CompositeActionDescription> Action = std::make_shared<CompositeActionDescription>();

  QuestActionType Type() const override { return QuestActionType::Async; }
  std::string ToString() const override;
  void Describe(Fields& fields) override;
};

/// Queues actions on a character like any of its own, and goes on at once.
class AddReactionToCharacter final : public QuestPostActionDescription {
 public:
  std::string CharacterId;
  float Priority = 1000;
  std::shared_ptr<const CompositeActionDescription> Action = std::make_shared<CompositeActionDescription>();

  QuestActionType Type() const override { return QuestActionType::Sync; }
  void Describe(Fields& fields) override;
};

class PlayCharacterActionDirectorFactory final : public AsyncDirectorFactory<PlayCharacterAction> {
 public:
  /// Where a character that comes in from the edge is put first.
  static inline const Vec3 kOffMap{-99999, -99999, -99999};

  explicit PlayCharacterActionDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  /// Without an id, or for a character that plays a story action already, the step is logged and passed over.
  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

class AddReactionToCharacterSyncDirectorFactory final : public SyncDirectoryFactory<AddReactionToCharacter> {
 public:
  explicit AddReactionToCharacterSyncDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  void Apply(const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

}  // namespace ember
