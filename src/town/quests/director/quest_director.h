/// Plays a task's steps one after the other, as one stream that completes when the last step has finished.
///
/// The stream is cold: nothing plays before it is subscribed, and each step is subscribed in the moment the one before
/// it completes, so synchronous steps in a row happen in one tick. An error of any step ends the whole chain with that
/// error, and the steps after it never play. The director keeps no record of what is playing.
#pragma once

#include <memory>

#include "engine/streams/stream.h"

namespace ember {

class Contexts;
class QuestActionFactory;
class QuestsEntity;

class QuestDirector final {
 public:
  QuestDirector(Contexts& contexts, std::shared_ptr<const QuestActionFactory> questActionFactory);

  /// Every asynchronous step's factory runs here, before anything plays, and may throw (a step of the wrong class, a
  /// task without a description): then nothing of the task plays. A task without steps gives a stream that completes
  /// at once.
  Stream Play(QuestsEntity& questsEntity) const;

  const QuestActionFactory& Actions() const { return *_questActionFactory; }

 private:
  [[maybe_unused]] Contexts& _contexts;
  std::shared_ptr<const QuestActionFactory> _questActionFactory;
};

/// The director with the factory of every kind of step that the story knows, registered once.
std::shared_ptr<QuestDirector> MakeQuestDirector(Contexts& contexts);

}  // namespace ember
