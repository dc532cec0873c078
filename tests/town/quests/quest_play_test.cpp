/*
 * Plays a made-up day of tasks in the running town and checks when a task starts, when its stars
 * are taken, and what remains after a failure or a restart. The day is registered before the town
 * is entered, then tasks are put on offer one by one. A test starts them either by pressing their
 * row, as a player does, or by setting the started flag directly. Results are read from the task's
 * flags, the stars, the saved state and the entity of the quest director.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/loading/scene_names.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/assets/preferences.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/canvas.h"
#include "persistence/records/active_quests_state_data.h"
#include "support/game/town_test.h"
#include "town/quests/quest_play_systems.h"
#include "town/quests/window/quest_task_view.h"

namespace ember {
namespace {

using testing::ElementsAre;

/// A day of tasks of every kind that the player meets: paid, free, broken and automatic.
constexpr std::string_view kDay = R"({"$type": "QuestDescriptionCollectionAsset", "Quests": {"_quests": [
  {"Id": "Ch09Day1", "Tasks": [
    {"Id": "Ch09Day1_Paint", "RequiredStars": 10, "TitleId": "GUI/quests_title",
     "PostActions": [{"$type": "TimerAction", "duration": 1000}]},
    {"Id": "Ch09Day1_Broken", "RequiredStars": 3, "TitleId": "GUI/quests_title",
     "PostActions": [{"$type": "OpenPopupAction", "PopupName": "NoSuchPopup", "Show": true}]},
    {"Id": "Ch09Day1_Sweep", "TitleId": "GUI/quests_title"},
    {"Id": "Ch09Day1_Dust", "TitleId": "GUI/quests_title"},
    {"Id": "Ch09Day1_Alone", "Type": ["AutoStart", "InvisibleInQuestWindow", "WaitForAlone"],
     "RequiredQuestsForAutoStart": ["Ch09Day1_Sweep"]},
    {"Id": "Ch09Day1_Later", "Type": ["WaitLevel", "InvisibleInQuestWindow"], "WaitLevel": 3}]}]}})";

class QuestPlay : public TownTest {
 public:
  // The resources are registered here, ahead of EnterTown in the tests, so that the town finds
  // this day when it loads its quests.
  QuestPlay() : TownTest(Story::Left) {
    AddResource("config/QuestsManager.json",
                R"({"$type": "QuestsManager", "Assets": ["Configuration/Quests/Ch09Day1"]})");
    AddResource("Configuration/Quests/Ch09Day1.json", kDay);
  }

  /// A new player's first start, with these first tasks; past the first level, which an opening would lead to.
  void Start(std::string_view firstQuests = "") {
    // In the format string the doubled braces are literal ones and the single pair takes
    // firstQuests. That argument is a raw piece of JSON with its own quotes and commas, so the
    // default leaves an empty list.
    AddResource("config/GeneralConfiguration.json",
                fmt::format(R"({{"$type": "GeneralConfigurationDescriptionAsset", "GeneralConfigurationDescription":
                  {{"FirstQuests": [{}], "StartScene": "typography", "GameScenesDescription": {{"Scenes": []}}}}}})",
                            firstQuests));
    EnterTown();
    Contexts::SetMatch3Level(2);
    Wait(0.1);
  }

  // The lookup is dereferenced unchecked, so the id has to be one that the loaded day contains.
  static QuestsEntity& Task(const std::string& id) { return *contexts().quests.ById(id); }
  static ActiveQuestsStateData& State() { return *contexts().playerData.activeQuestsStateData().value; }
  static bool IsPlaying() { return contexts().quests.questDirectorEntity()->hasActiveSubscription(); }

  /// Offers a task, as a grant does, and lets the window show its row.
  void Offer(const std::string& id) {
    Task(id).SetActive(true);
    Task(id).SetNew(true);
    Wait(0.1);
  }

  /// Opens the newspaper and presses the task's button there, once the rows of done tasks have gone.
  void PressRow(const std::string& id) {
    TapNode("Newspaper");
    Wait(2.5);
    const Ref<GameUIEntity> row = contexts().gameUI.GetEntityWithName(id);
    // A failed ASSERT in a helper returns from the helper only. The test itself goes on, so its
    // later checks fail as well when the row is missing.
    ASSERT_TRUE(row && row->questTaskView().value) << id << " has no row";
    // The tap lands on the middle of the button's rectangle on the screen and does not call a
    // handler, so the row has to be laid out and visible by now.
    Tap(ScreenRectOf(*row->questTaskView().value->_buttonGameObject).Center());
  }
};

TEST_F(QuestPlay, ANewPlayerStartsWithTheKnownFirstTasks) {
  Start(R"("Ch00Day1_Gone", "Ch09Day1_Sweep")");
  // Sweep has neither a price nor steps, so as a first task it completes without a press on its
  // row.
  EXPECT_TRUE(WaitFor([] { return Task("Ch09Day1_Sweep").isCompleted(); }));
  EXPECT_EQ(Prefs().GetInt("Ch09Day1_Sweep_started"), 1);
  EXPECT_FALSE(Prefs().HasKey("Ch00Day1_Gone_started")) << "a first task that no day has is left out";
  EXPECT_EQ(State().LastCompleted, "Ch09Day1_Sweep");
  EXPECT_TRUE(State().QuestIds.empty());
}

TEST_F(QuestPlay, AfterTheOpeningTheFirstLevelIsResumedInPlaceOfTheTasks) {
  // The configuration is written here because Start would also set level 2, while this test needs
  // the first level still to be won.
  AddResource("config/GeneralConfiguration.json", R"({"$type": "GeneralConfigurationDescriptionAsset",
    "GeneralConfigurationDescription": {"FirstQuests": ["Ch09Day1_Sweep"], "StartScene": "typography",
    "GameScenesDescription": {"Scenes": []}}})");
  EnterTown();
  ASSERT_TRUE(WaitFor([] { return Task("Ch09Day1_Sweep").isCompleted(); }));
  // The second entry finds the first task done and the level still at 1. That combination has to
  // open the puzzle scene and not offer tasks.
  Restart();
  EnterTown();
  EXPECT_TRUE(WaitFor([] { return Scenes().Find(SceneNames::Match3) != nullptr; }, 10)) << "level 1 is not won yet";
}

TEST_F(QuestPlay, APaidTaskIsPaidOnlyOnceItHasPlayed) {
  Start();
  // Exactly the price of the task, so the payment has to bring the stars down to 0.
  Contexts::SetStars(10);
  Offer("Ch09Day1_Paint");
  EXPECT_THAT(State().QuestIds, ElementsAre("Ch09Day1_Paint"));
  PressRow("Ch09Day1_Paint");
  // The task's single step is a timer of 1000 milliseconds, which leaves time to look at the stars
  // and the blocked input while it plays.
  ASSERT_TRUE(WaitFor(IsPlaying, 3));
  EXPECT_TRUE(contexts().input.IsInputFobbiden());
  EXPECT_EQ(Contexts::Stars(), 10) << "nothing is spent while the task plays";

  ASSERT_TRUE(WaitFor([] { return Task("Ch09Day1_Paint").isCompleted(); }, 3));
  EXPECT_EQ(Contexts::Stars(), 0);
  EXPECT_EQ(contexts().playerData.currentQuestsCompleted().value, 1);
  EXPECT_EQ(State().LastCompleted, "Ch09Day1_Paint");
  EXPECT_FALSE(contexts().input.IsInputFobbiden());
  // Completion is seen on the task itself, and the list of active ids is a separate record, so it
  // gets a moment to follow before it is checked.
  Wait(0.1);
  EXPECT_TRUE(State().QuestIds.empty());
}

TEST_F(QuestPlay, QuittingWhileATaskPlaysLeavesItActiveAndUnpaid) {
  Start();
  Contexts::SetStars(10);
  Offer("Ch09Day1_Paint");
  // Saves the offer and the ten stars before the task is started, so the restart has a state to
  // return to in which the task is active and unpaid.
  contexts().playerData.Save(DataTypes::All);
  PressRow("Ch09Day1_Paint");
  ASSERT_TRUE(WaitFor(IsPlaying, 3));

  Restart();
  EnterTown();
  Wait(0.5);
  EXPECT_TRUE(Task("Ch09Day1_Paint").isActive());
  EXPECT_FALSE(Task("Ch09Day1_Paint").isCompleted());
  EXPECT_EQ(Contexts::Stars(), 10);
  // The interrupted task does not resume by itself after the restart. It is on offer again, with
  // its stars still there.
  EXPECT_FALSE(IsPlaying());
}

TEST_F(QuestPlay, TooFewStarsLeadToTheStarsInfoAndOnToTheNextLevel) {
  Start();
  // One star short of the ten that the task costs, which is the closest amount that must still be
  // refused.
  Contexts::SetStars(9);
  Offer("Ch09Day1_Paint");
  PressRow("Ch09Day1_Paint");
  TapNode("StarInfoPopup/Frame/Body/Start");
  AwaitNode("Match3LevelInfoPopup/Frame/Body/Play");
  EXPECT_FALSE(Task("Ch09Day1_Paint").isStarted());
  EXPECT_EQ(Contexts::Stars(), 9);
}

TEST_F(QuestPlay, TasksWhoseStepsEndAtOnceAreCompletedOneAfterTheOther) {
  Start();
  Offer("Ch09Day1_Dust");
  // The flag is set directly, without a row or the newspaper. Dust has no steps, so its play can
  // end within the very call that starts it, and the director must not go on counting it as
  // running.
  Task("Ch09Day1_Dust").SetStarted(true);
  Offer("Ch09Day1_Paint");
  Contexts::SetStars(10);
  // The stars are given before this flag, so the task can be paid for when it completes. The three
  // seconds allowed below leave room for its timer of one second.
  Task("Ch09Day1_Paint").SetStarted(true);
  ASSERT_TRUE(WaitFor([] { return Task("Ch09Day1_Dust").isCompleted(); }, 2));
  EXPECT_TRUE(WaitFor([] { return Task("Ch09Day1_Paint").isCompleted(); }, 3))
      << "a task that ended while it was being started does not hold the director";
}

TEST_F(QuestPlay, AFailedStepFreesTheTownAndLeavesTheTaskToBeBoughtAgain) {
  Start();
  Contexts::SetStars(5);
  Offer("Ch09Day1_Broken");
  PressRow("Ch09Day1_Broken");
  // The step names a popup that does not exist, so the wait ends on the error which that raises.
  ASSERT_TRUE(WaitFor([this] { return !TakeErrors().empty(); }, 3));
  Wait(0.2);

  const QuestsEntity& broken = Task("Ch09Day1_Broken");
  EXPECT_TRUE(broken.isActive());
  // The started flag has to be taken back as well, since a task still marked as started could not
  // be bought a second time by pressing its row.
  EXPECT_FALSE(broken.isStarted() || broken.isCompleted());
  EXPECT_EQ(Contexts::Stars(), 5);
  EXPECT_FALSE(contexts().input.IsInputFobbiden());
  EXPECT_FALSE(IsPlaying());
  // Neither a running subscription nor a scheduled task may be left behind by the failure. Dust,
  // started further down, shows that the director still accepts work.
  EXPECT_TRUE(contexts().quests.questDirectorEntity()->scheduledTasks().value.empty());
  EXPECT_FALSE(contexts().gameUI.GetEntityWithName("Ch09Day1_Broken")->questTaskView().value->IsBlocked());

  Offer("Ch09Day1_Dust");
  Task("Ch09Day1_Dust").SetStarted(true);
  EXPECT_TRUE(WaitFor([] { return Task("Ch09Day1_Dust").isCompleted(); }, 2)) << "the next task still plays";
}

TEST_F(QuestPlay, AutomaticTasksWaitForTheirTurn) {
  Start();
  Contexts::SetStars(10);
  // Paint is offered first and not started, so a task with a price is on offer during the first
  // half of the test. Alone needs Sweep done and also has to be alone, so finishing Sweep meets
  // only one of its two conditions.
  Offer("Ch09Day1_Paint");
  Offer("Ch09Day1_Alone");
  Offer("Ch09Day1_Later");
  Offer("Ch09Day1_Sweep");
  Task("Ch09Day1_Sweep").SetStarted(true);
  ASSERT_TRUE(WaitFor([] { return Task("Ch09Day1_Sweep").isCompleted(); }));
  Wait(0.5);
  EXPECT_FALSE(Task("Ch09Day1_Alone").isStarted()) << "a task to be paid for is on offer";
  EXPECT_FALSE(Task("Ch09Day1_Later").isCompleted()) << "the level is not reached yet";

  // Playing Paint to its end removes the last obstacle for Alone, which then has to start and
  // complete without being touched by the test.
  Task("Ch09Day1_Paint").SetStarted(true);
  ASSERT_TRUE(WaitFor([] { return Task("Ch09Day1_Paint").isCompleted(); }, 4));
  EXPECT_TRUE(WaitFor([] { return Task("Ch09Day1_Alone").isCompleted(); }, 2));

  // Level 3 is what Later waits for, while Start left the level at 2. Alone's completed flag is
  // then set and cleared, so that a change in a task's completion follows the new level before
  // Later is awaited.
  Contexts::SetMatch3Level(3);
  Task("Ch09Day1_Alone").SetCompleted(true);
  Task("Ch09Day1_Alone").SetCompleted(false);
  EXPECT_TRUE(WaitFor([] { return Task("Ch09Day1_Later").isCompleted(); }, 2));
}

}  // namespace
}  // namespace ember
