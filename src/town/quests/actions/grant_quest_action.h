/// Offers further tasks to the player.
#pragma once

#include "town/quests/actions/quest_post_action_description.h"

namespace ember {

class GrantQuestAction final : public QuestPostActionDescription {
 public:
  std::vector<std::string> QuestIds;

  QuestActionType Type() const override { return _type; }
  void Describe(Fields& fields) override;

 private:
  QuestActionType _type = QuestActionType::Sync;
};

}  // namespace ember
