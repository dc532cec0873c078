/// Shows one of the town's timelines, and waits for its end.
#pragma once

#include <string>

#include "town/quests/director/quest_action_factory.h"

namespace ember {

class Contexts;

class ShowTimelineAction final : public QuestPostActionDescription {
 public:
  /// A timeline director of the loaded scenes.
  std::string TimelineId;
  /// Seconds before it begins.
  float Delay = 0;

  QuestActionType Type() const override { return QuestActionType::Async; }
  void Describe(Fields& fields) override;
};

class ShowTimelineAsyncDirectorFactory final : public AsyncDirectorFactory<ShowTimelineAction> {
 public:
  explicit ShowTimelineAsyncDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  /// A step that was left at the marker id is passed over; an unknown id fails it.
  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

}  // namespace ember
