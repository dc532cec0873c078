#include "town/quests/window/quest_window.h"

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/widgets/controls/ui_slider.h"
#include "persistence/records/active_quests_state_data.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

/// A day of visible tasks followed by hidden ones.
std::string Day(std::string_view id, int visible, int hidden) {
  std::string list;
  for (int task = 0; task < visible + hidden; ++task) {
    list += fmt::format(R"({}{{"Id": "{}_{}", "TitleId": "GUI/quests_title"{}}})", task ? ", " : "", id, task,
                        task < visible ? "" : R"(, "Type": ["InvisibleInQuestWindow"])");
  }
  return fmt::format(R"({{"$type": "QuestDescriptionCollectionAsset", "Quests": {{"_quests": [
    {{"Id": "{}", "Tasks": [{}]}}]}}}})",
                     id, list);
}

constexpr int kTasks = 6;

class QuestWindowProgress : public TownTest {
 public:
  QuestWindowProgress() {
    AddResource(
        "config/QuestsManager.json",
        R"({"$type": "QuestsManager", "Assets": ["Configuration/Quests/Ch08Day1", "Configuration/Quests/Ch08Day2"]})");
    AddResource("Configuration/Quests/Ch08Day1.json", Day("Ch08Day1", 6, 0));
    AddResource("Configuration/Quests/Ch08Day2.json", Day("Ch08Day2", 1, 2));
    EnterTown();
  }

  /// Marks the first tasks of a day done, and one of them the last done.
  static void Finish(const std::string& day, int completed, int last) {
    QuestsContext& quests = contexts().quests;
    for (int task = 0; task < kTasks; ++task) {
      if (const Ref<QuestsEntity> entity = quests.ById(fmt::format("{}_{}", day, task))) {
        entity->SetCompleted(task < completed);
      }
    }
    contexts().playerData.activeQuestsStateData().value->LastCompleted = fmt::format("{}_{}", day, last);
  }
};

TEST_F(QuestWindowProgress, ShowsTheShareOfTheDaysVisibleTasksUpToItsClosingScenes) {
  struct Case {
    std::string day;
    int completed;
    int last;
    float bar;
    bool gift;
  };
  const std::vector<Case> cases = {
      {"Ch08Day1", 3, 2, 0.6f, false},  // 3 of the 5 that count
      {"Ch08Day1", 5, 3, 1.0f, true},   // all done: the gift waits
      {"Ch08Day1", 6, 4, 0.0f, false},  // the two last tasks are the day's closing scenes
      {"Ch08Day2", 1, 0, 1.0f, false},  // a day of one visible task has nothing to divide
  };
  for (const Case& each : cases) {
    Finish(each.day, each.completed, each.last);
    GameUIEntity& popup = contexts().FindOrCreatePopup("QuestWindow");
    popup.SetOpen(true);
    Wait(1.8);
    const QuestWindow& window = *popup.instance().value.As<QuestWindow>();
    EXPECT_NEAR(window.slider->value, each.bar, 1e-4) << each.day << " with " << each.completed << " done";
    EXPECT_FALSE(std::isnan(window.slider->value));
    EXPECT_EQ(window.IsGiftAnimating(), each.gift);
    contexts().gameUI.CloseAllPopups();
    Wait(1);
  }
}

}  // namespace
}  // namespace ember
