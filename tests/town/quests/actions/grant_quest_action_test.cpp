#include "town/quests/actions/grant_quest_action.h"

#include <vector>

#include "app/loading/loading.h"
#include "app/loading/scene_names.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"
#include "persistence/records/active_quests_state_data.h"
#include "town/quests/director/story_test.h"
#include "town/quests/quest_description.h"
#include "town/quests/quest_helper.h"
#include "town/quests/window/new_task_popup.h"

namespace ember {
namespace {

class GrantSteps : public StoryTest {
 public:
  GrantSteps() {
    AddResource("templates/popups/NewTaskPopup.json", R"({"anchors": "stretch", "active": false,
      "behaviours": {"NewTaskPopup": {"newTaskPrefab": "test/new_task_toast"}}})");
    AddResource("templates/test/new_task_toast.json", R"({"active": false, "behaviours": {"NewTaskPopup": {}}})");
    EnterTown();

    auto quest = std::make_shared<QuestDescription>();
    quest->Id = "Ch09Day1";
    const auto task = [&](const char* id, QuestType type, std::vector<std::string> stages = {}) {
      auto description = std::make_shared<QuestTaskDescription>();
      description->Id = id;
      description->Type = type;
      description->LinkedTasks = std::move(stages);
      quest->Tasks.push_back(description);
    };
    task("Ch09First", QuestType::None);
    task("Ch09Done", QuestType::None);
    task("Ch09Hidden", QuestType::InvisibleInQuestWindow);
    task("Ch09Stage1", QuestType::None, {"Ch09Stage1", "Ch09Stage2"});
    task("Ch09Stage2", QuestType::None, {"Ch09Stage1", "Ch09Stage2"});
    QuestHelper::ParseDescription(contexts().quests, quest);
    PlayerDataContext& player = contexts().playerData;
    if (!player.hasActiveQuestsStateData()) player.SetActiveQuestsStateData(std::make_shared<ActiveQuestsStateData>());
    player.activeQuestsStateData().value->MarkComplete("Ch09Done");
  }

  static std::shared_ptr<const QuestPostActionDescription> Grant(std::vector<std::string> ids) {
    return Step<GrantQuestAction>([&](GrantQuestAction& action) { action.QuestIds = std::move(ids); });
  }
  static bool IsOffered(const char* id) {
    const Ref<QuestsEntity> task = contexts().quests.GetEntityWithId(id);
    return task->isActive() && task->isNew();
  }
  static std::vector<NewTaskPopup*> Toasts() { return Scenes().FindAll<NewTaskPopup>(Among::Active); }
  static bool IsBadgeLit() {
    return contexts().gameUI.newspaperButton().value->notificationLabel().IconRoot->IsActiveSelf();
  }
};

TEST_F(GrantSteps, OfferTheTasksInTurnPassingOverTheDoneAndTheUnknown) {
  const auto play = PlayTask({Grant({"Ch09First", "Ch09Done", "Ch09Nowhere", "Ch09Stage1"})});
  EXPECT_TRUE(play->completed) << play->Why();
  EXPECT_TRUE(IsOffered("Ch09First"));
  EXPECT_FALSE(contexts().quests.GetEntityWithId("Ch09Done")->isActive());
  EXPECT_TRUE(IsOffered("Ch09Stage1"));

  // One toast for each, the second below the first.
  const std::vector<NewTaskPopup*> toasts = Toasts();
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_FLOAT_EQ(toasts[0]->GetNode().LocalPosition().y - toasts[1]->GetNode().LocalPosition().y,
                  NewTaskPopup::BaseMoveOffset);
  EXPECT_TRUE(IsBadgeLit());
}

TEST_F(GrantSteps, OfferALaterStageOrAHiddenTaskWithoutAToast) {
  PlayTask({Grant({"Ch09Stage2"})});
  EXPECT_TRUE(IsOffered("Ch09Stage2"));
  EXPECT_TRUE(Toasts().empty());
  EXPECT_TRUE(IsBadgeLit());

  contexts().gameUI.newspaperButton().value->notificationLabel().IconRoot->SetActive(false);
  PlayTask({Grant({"Ch09Hidden"})});
  EXPECT_TRUE(IsOffered("Ch09Hidden"));
  EXPECT_TRUE(Toasts().empty());
  EXPECT_FALSE(IsBadgeLit());
}

// A story scene goes on while the player leaves the town for a level: the task that it offers then still gets its row
// in the newspaper once the town is back, and the lit badge does not point at an empty page.
TEST_F(GrantSteps, OfferATaskWhileTheTownIsLeftWithItsRowThereOnReturn) {
  contexts().systemsDeactivateEvent.Raise();
  const auto play = PlayTask({Grant({"Ch09First"})});
  ASSERT_TRUE(play->completed) << play->Why();
  Tick();
  EXPECT_FALSE(contexts().gameUI.GetEntityWithName("Ch09First"));

  contexts().systemsActivateEvent.Raise();
  Tick();
  const Ref<GameUIEntity> row = contexts().gameUI.GetEntityWithName("Ch09First");
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->hasQuestTaskView());
  EXPECT_TRUE(IsBadgeLit());
}

// A task offered while the player leaves for a level: its toast waits at its edge, however long the level lasts,
// and slides in once the town is back and the newspaper that the return opens is closed, where the player sees it.
TEST_F(GrantSteps, AToastOfferedWhileLeavingForALevelSlidesInOnceTheTownIsBack) {
  // Past the first level, which a new player is sent back to; on the levels after it the newspaper opens by itself.
  Contexts::SetMatch3Level(2);
  Wait(1);
  TapNode("PlayLevel");
  TapNode("Match3LevelInfoPopup/Frame/Body/Play");
  ASSERT_TRUE(contexts().IsLoading());
  PlayTask({Grant({"Ch09First"})});
  ASSERT_EQ(Toasts().size(), 1u);
  const Ref<NewTaskPopup> toast = Toasts().front();
  const float edge = toast->GetNode().AnchoredPosition().x;
  AwaitArrival();
  ASSERT_TRUE(Scenes().Find(SceneNames::Match3));
  Wait(6);
  ASSERT_TRUE(toast) << "the toast came and went while the town was away";
  EXPECT_TRUE(toast->IsWaiting());
  EXPECT_FLOAT_EQ(toast->GetNode().AnchoredPosition().x, edge);

  contexts().shared.loading().value->Unload(SceneNames::Match3);
  AwaitArrival();
  AwaitNode("QuestWindow/Frame");
  Wait(1);
  EXPECT_TRUE(toast->IsWaiting()) << "the toast comes in under the newspaper";
  TapNode("QuestWindow/Frame/Close");
  const bool isIn =
      WaitFor([toast] { return toast && toast->GetNode().AnchoredPosition().x == -NewTaskPopup::BaseMoveOffset; }, 3);
  EXPECT_TRUE(isIn) << "the toast does not come in";
  EXPECT_TRUE(WaitFor([toast] { return !toast; }, 6)) << "the toast does not leave";
}

}  // namespace
}  // namespace ember
