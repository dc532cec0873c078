/// Several steps as one.
#pragma once

#include "town/quests/actions/quest_post_action_description.h"

namespace ember {

class QuestCompositeAction final : public QuestPostActionDescription {
 public:
  QuestPostActions Actions;
  /// All at once, and not one after the other.
  bool IsParallel = false;

  QuestActionType Type() const override { return QuestActionType::Async; }
  void Describe(Fields& fields) override;
};

}  // namespace ember
