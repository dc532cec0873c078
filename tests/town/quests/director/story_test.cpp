/*
 * Turns a list of steps into a quest task, plays it through the fixture's own director and keeps
 * the outcome in a shared Play, which a test reads after waiting. It also counts analytics events
 * by reading them back from the service journal.
 */
#include "town/quests/director/story_test.h"

#include <string>

#include "engine/core/strings.h"
#include "engine/data/json.h"
#include "social/services/service_journal.h"
#include "town/quests/director/quest_director.h"
#include "town/quests/quest_description.h"

namespace ember {

// The text inside an exception_ptr can only be reached by rethrowing it. Something thrown that is
// not a std::exception passes through the catch and out of this call.
std::string StoryTest::Play::Why() const {
  if (!error) return completed ? "completed" : "still playing";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& thrown) {
    return thrown.what();
  }
}

StoryTest::StoryTest() : _director(MakeQuestDirector(contexts())) {}

StoryTest::~StoryTest() = default;

QuestsEntity& StoryTest::Task(QuestPostActions steps) {
  auto description = std::make_shared<QuestTaskDescription>();
  // The counter goes up first, so a test's tasks become Ch01TestTask1, Ch01TestTask2 and so on,
  // and never share an id.
  description->Id = "Ch01TestTask" + std::to_string(++_tasks);
  description->PostActions = std::move(steps);
  QuestsEntity& task = contexts().quests.CreateEntity();
  task.AddQuestTaskDescription(description);
  task.AddId(description->Id);
  task.AddParentQuestId("Ch01Day1");
  return task;
}

std::shared_ptr<StoryTest::Play> StoryTest::PlayTask(QuestPostActions steps) {
  return PlayTask(Task(std::move(steps)));
}

std::shared_ptr<StoryTest::Play> StoryTest::PlayTask(QuestsEntity& task) {
  auto play = std::make_shared<Play>();
  // Both callbacks share ownership of the play, so an end that arrives inside Subscribe, or after
  // the caller let go of it, still has a place to be written.
  play->subscription = _director->Play(task).Subscribe(
      &contexts(), {.onError = [play](std::exception_ptr error) { play->error = error; },
                    .onComplete = [play] { play->completed = true; }});
  return play;
}

int StoryTest::Sent(std::string_view name) {
  // The count comes from the journal's file, so the flush has to be first. A file that cannot be
  // read counts as empty and gives 0.
  Service<ServiceJournal>().Flush();
  int count = 0;
  for (const std::string& line : Split(platform.files.Read(Service<ServiceJournal>().Path()).value_or(""), '\n')) {
    if (!line.empty() && Json::Parse(line).At("name").AsString() == name) ++count;
  }
  return count;
}

}  // namespace ember
