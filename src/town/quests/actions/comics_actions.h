/// Steps that play a comic through the town's comics player, or wait for an event that one of its pages raises.
#pragma once

#include <string>

#include "town/quests/director/quest_action_factory.h"
#include "town/story/comics_description.h"

namespace ember {

class Contexts;

/// Lasts until the comic has been read or skipped and its window has gone.
class PlayComicsAction final : public QuestPostActionDescription {
 public:
  ember::ComicsDescription ComicsDescription;

  QuestActionType Type() const override { return QuestActionType::Async; }
  void Describe(Fields& fields) override;
};

/// Lasts until a comic raises the event; one that was raised already ends it at once, if its name is written alike.
class WaitForComicsEventQuestAction final : public QuestPostActionDescription {
 public:
  std::string EventName;

  QuestActionType Type() const override { return QuestActionType::Async; }
  void Describe(Fields& fields) override;
};

class PlayComicsAsyncDirectorFactory final : public AsyncDirectorFactory<PlayComicsAction> {
 public:
  explicit PlayComicsAsyncDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  /// A comic without phrases is passed over.
  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;
  /// The pictures of the comic's first page.
  std::function<void()> Foreseer(const QuestPostActionDescription& questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

class WaitForComicsEventQuestActionProcessor final : public AsyncDirectorFactory<WaitForComicsEventQuestAction> {
 public:
  explicit WaitForComicsEventQuestActionProcessor(Contexts& contexts) : _contexts(contexts) {}

  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

}  // namespace ember
