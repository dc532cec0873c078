/// Offers a rewarded video in the middle of the story. The story goes on without waiting for the video.
#pragma once

#include "town/quests/director/quest_action_factory.h"

namespace ember {

class Contexts;

class AdsShowAction final : public QuestPostActionDescription {
 public:
  QuestActionType Type() const override { return QuestActionType::Async; }
};

class AdsShowActionFactory final : public AsyncDirectorFactory<AdsShowAction> {
 public:
  /// How long the step waits before it asks for a video.
  static constexpr float kDelay = 0.501f;
  static constexpr const char* kPlacement = "Quests_screen";

  explicit AdsShowActionFactory(Contexts& contexts) : _contexts(contexts) {}

  /// Throws unless the step is an `AdsShowAction`. Shows a video only when one is ready and the player has come far
  /// enough; the quest reward then follows the video.
  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

}  // namespace ember
