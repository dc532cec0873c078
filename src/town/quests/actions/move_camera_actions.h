/// Fly the town's camera somewhere.
#pragma once

#include <string>

#include "town/quests/actions/quest_post_action_description.h"

namespace ember {

// TODO(#6): their stored fields, their registration and their factories.

class MoveCameraToPositionAction final : public QuestPostActionDescription {
 public:
  std::string TargetObjectId;
  std::string LocalPointId = "Default";

  QuestActionType Type() const override { return QuestActionType::Async; }
};

class MoveCameraToCharacterAction final : public QuestPostActionDescription {
 public:
  std::string CharacterId = "Default";

  QuestActionType Type() const override { return QuestActionType::Async; }
};

}  // namespace ember
