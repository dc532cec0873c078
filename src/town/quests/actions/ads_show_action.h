/// Shows a rewarded video.
#pragma once

#include "town/quests/actions/quest_post_action_description.h"

namespace ember {

class AdsShowAction final : public QuestPostActionDescription {
 public:
  QuestActionType Type() const override { return QuestActionType::Async; }
};

}  // namespace ember
