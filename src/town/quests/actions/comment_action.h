/// A note for whoever reads the story's data. Playing it does nothing.
#pragma once

#include <string>

#include "town/quests/director/quest_action_factory.h"

namespace ember {

class CommentAction final : public QuestPostActionDescription {
 public:
  std::string value;

  QuestActionType Type() const override { return _type; }
  void Describe(Fields& fields) override;

 private:
  QuestActionType _type = QuestActionType::Sync;
};

/// Used by neither factory: no factory is registered for it, so the director passes over it.
class CancelFollowCameraAction final : public QuestPostActionDescription {
 public:
  QuestActionType Type() const override { return QuestActionType::Sync; }
};

class CommentActionDirectorFactory final : public SyncDirectoryFactory<CommentAction> {
 public:
  void Apply(const QuestPostActionDescription* /*questPostActionDescription*/) const override {}
};

}  // namespace ember
