/// The town with the story's own director, and a task made of the steps a test gives it:
///
///     const auto play = PlayTask({Step<TimerAction>([](TimerAction& timer) { timer.duration = 500; })});
///     Wait(0.6);
///     EXPECT_TRUE(play->completed);
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ecs/contexts/quests_context.h"
#include "engine/streams/stream.h"
#include "support/game/town_test.h"
#include "town/quests/actions/quest_post_action_description.h"

namespace ember {

class QuestDirector;

class StoryTest : public TownTest {
 public:
  StoryTest();
  ~StoryTest() override;

  /// How a play has ended so far.
  struct Play {
    bool completed = false;
    std::exception_ptr error;
    Disposable subscription;

    bool failed() const { return error != nullptr; }
    /// The error's text, for messages.
    std::string Why() const;
  };

  template <class T>
  static std::shared_ptr<const QuestPostActionDescription> Step(const std::function<void(T&)>& fill = {}) {
    auto step = std::make_shared<T>();
    if (fill) fill(*step);
    return step;
  }

  /// A task of the quest "Ch01Day1" with these steps.
  QuestsEntity& Task(QuestPostActions steps);
  /// Builds the task's chain through the director and subscribes to it.
  std::shared_ptr<Play> PlayTask(QuestPostActions steps);
  std::shared_ptr<Play> PlayTask(QuestsEntity& task);

  QuestDirector& director() { return *_director; }

  /// How many analytics events of that name were sent so far.
  int Sent(std::string_view name);

 private:
  std::shared_ptr<QuestDirector> _director;
  int _tasks = 0;
};

}  // namespace ember
