/*
 * Checks the rows of the quest window: linked tasks share one row that moves from stage to stage,
 * a description shows only where the task has one, and the row of the video quest stays at the
 * bottom. The fixture enters the town in its constructor, so a test starts with the day loaded.
 * Tests change the flags of tasks, open or close the window so that the rows react, and then read
 * the row's widgets directly.
 */
#include "town/quests/window/quest_task_view.h"

#include <string>

#include <fmt/format.h>

#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/scene/node.h"
#include "engine/text/localized_text.h"
#include "engine/widgets/ui_text.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

/// A chain of three stages, and two single tasks, one of them without a description.
constexpr std::string_view kDay = R"({"$type": "QuestDescriptionCollectionAsset", "Quests": {"_quests": [
  {"Id": "Ch07Day1", "Tasks": [
    {"Id": "Ch07Day1_Stage1", "TitleId": "GUI/quests_title", "DescriptionId": "GUI/quests_title",
     "LinkedTasks": ["Ch07Day1_Stage1", "Ch07Day1_Stage2", "Ch07Day1_Stage3"]},
    {"Id": "Ch07Day1_Stage2", "TitleId": "char_tibbs", "DescriptionId": "GUI/quests_title",
     "LinkedTasks": ["Ch07Day1_Stage1", "Ch07Day1_Stage2", "Ch07Day1_Stage3"]},
    {"Id": "Ch07Day1_Stage3", "TitleId": "char_marla", "DescriptionId": "GUI/quests_title",
     "LinkedTasks": ["Ch07Day1_Stage1", "Ch07Day1_Stage2", "Ch07Day1_Stage3"]},
    {"Id": "Ch07Day1_Plain", "TitleId": "char_nessa"},
    {"Id": "Ch07Day1_Other", "TitleId": "GUI/quests_title", "DescriptionId": "GUI/quests_title"}]}]}})";

class QuestRows : public TownTest {
 public:
  // The day has to be registered before EnterTown at the end of this constructor, or the town
  // would load its quests without it.
  QuestRows() {
    AddResource("config/QuestsManager.json",
                R"({"$type": "QuestsManager", "Assets": ["Configuration/Quests/Ch07Day1"]})");
    AddResource("Configuration/Quests/Ch07Day1.json", kDay);
    EnterTown();
  }

  static QuestsEntity& Task(const std::string& id) { return *contexts().quests.ById(id); }
  // Gives null both when no entity has this name and when the entity has no row, so a test can
  // compare the result with a row it already holds.
  static QuestTaskView* Row(const std::string& id) {
    const Ref<GameUIEntity> entity = contexts().gameUI.GetEntityWithName(id);
    return entity && entity->hasQuestTaskView() ? entity->questTaskView().value.Get() : nullptr;
  }
  /// Offers a task, as a grant does.
  void Offer(const std::string& id) {
    Task(id).SetActive(true);
    Task(id).SetNew(true);
    Wait(0.1);
  }
  /// Ends a stage as its playback does.
  void Finish(const std::string& id) {
    Task(id).SetActive(false);
    Task(id).SetCompleted(true);
    Wait(0.1);
  }
  void ShowWindow(bool isOpen) {
    if (isOpen) {
      contexts().FindOrCreatePopup("QuestWindow").SetOpen(true);
    } else {
      contexts().gameUI.CloseAllPopups();
    }
    // Gives the window time to open or close, and its rows time to react, before the test looks at
    // them.
    Wait(0.6);
  }
};

TEST_F(QuestRows, AChainKeepsOneRowThatMovesOnByStageAndLeavesWhenTheLastIsDone) {
  Offer("Ch07Day1_Stage1");
  // The pointer is kept for the rest of the test. Finding the same pointer under a later stage's
  // id proves that the row was handed on and not built anew.
  QuestTaskView* row = Row("Ch07Day1_Stage1");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->_stagesValue->text, "0/3");
  EXPECT_TRUE(row->_stageSliderContainer->IsActiveSelf());

  const auto stages = {"Ch07Day1_Stage1", "Ch07Day1_Stage2", "Ch07Day1_Stage3"};
  int stage = 0;
  // The list holds plain character pointers, and the loop variable turns each into a string for
  // the helpers.
  for (const std::string id : stages) {
    if (stage > 0) {
      Offer(id);
      EXPECT_EQ(Row(id), row) << id << " takes over the row of the stage before";
      // The label counts finished stages, not the current one: when the second stage is offered,
      // stage is 1 and the text has to be 1/3.
      EXPECT_EQ(row->_stagesValue->text, fmt::format("{}/3", stage));
    }
    // The player sees the stage before playing it.
    ShowWindow(true);
    ShowWindow(false);
    Finish(id);
    ++stage;
    // The last stage is left out, because no further stage takes over its row.
    if (stage < 3) {
      EXPECT_EQ(Row(id), row) << "an earlier stage leaves its row for the next";
    }
  }
  // A title id without a slash, such as char_marla, is looked up under Local/. An id that has its
  // own category, such as GUI/quests_title, is used as it stands.
  EXPECT_EQ(row->TaskNameLocalization->Key().term, "Local/char_marla");

  // The last stage was finished with the window closed, so 3/3 and the closing animation are seen
  // at this opening. After the wait below the row is gone, and the test asks for it by name and no
  // longer uses the pointer.
  ShowWindow(true);
  EXPECT_EQ(row->_stagesValue->text, "3/3");
  EXPECT_TRUE(row->isCompleteAnimationPlaying);
  Wait(2.5);
  EXPECT_EQ(contexts().gameUI.GetEntityWithName("Ch07Day1_Stage3"), nullptr) << "the row has slid out and gone";
}

TEST_F(QuestRows, ShowADescriptionOnlyWhenThereIsOneAndKeepTheVideoRowLast) {
  Offer("Ch07Day1_Plain");
  // Offered between the two other tasks, so the order of the offers alone would not put the video
  // row at the end.
  Offer("ads_quest");
  Offer("Ch07Day1_Other");
  ShowWindow(true);

  const QuestTaskView& plain = *Row("Ch07Day1_Plain");
  EXPECT_EQ(plain.TaskNameLocalization->Key().term, "Local/char_nessa");
  EXPECT_FALSE(plain._Description->IsActiveSelf());
  const QuestTaskView& other = *Row("Ch07Day1_Other");
  EXPECT_EQ(other.TaskNameLocalization->Key().term, "GUI/quests_title");
  EXPECT_TRUE(other._Description->IsActiveSelf());

  const Node& video = Row("ads_quest")->GetNode();
  // The last child of the shared parent is the last row, and comparing addresses shows that it is
  // this very node.
  EXPECT_EQ(video.Parent()->Children().back(), &video);
}

}  // namespace
}  // namespace ember
