/*
 * Plays quest steps that change the town and checks what they leave behind in scene objects,
 * timelines, popups, player data and the night camera. SceneSteps adds its resources and enters
 * the town. NightSteps builds on that with a night manager of its own, placed in the input context
 * where the steps find it. A test hands PlayTask a list of steps, moves time on with Wait, then
 * reads the returned play handle or the shared contexts. Durations are pinned from both sides,
 * with one check shortly before the expected moment and one shortly after.
 */
#include "app/town/composite_scene_object_manager.h"
#include "app/town/composite_timeline_manager.h"
#include "app/town/night_manager.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object.h"
#include "app/town/objects/scene_object_helper.h"
#include "app/town/objects/view_instance.h"
#include "app/town/timeline_additional.h"
#include "ecs/contexts/buildings_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/scene/node.h"
#include "persistence/records/scene_state_data.h"
#include "town/quests/actions/change_active_scene_action.h"
#include "town/quests/actions/chose_building_action.h"
#include "town/quests/actions/day_night_actions.h"
#include "town/quests/actions/scene_object_actions.h"
#include "town/quests/actions/timeline_actions.h"
#include "town/quests/actions/timer_action.h"
#include "town/quests/director/quest_director.h"
#include "town/quests/director/story_test.h"

namespace ember {
namespace {

const std::string kHouse = "typography_house";

class SceneSteps : public StoryTest {
 public:
  // Both timelines hold scale at 1 from start to end, so only their length tells them apart: half
  // lasts 0.5 seconds and second lasts 1. The timeline test relies on that difference to see which
  // asset is playing.
  SceneSteps() {
    AddResource("timelines/test/half.json", R"({"$type": "TimelineAsset", "tracks": {"scale": [[0, 1], [0.5, 1]]}})");
    AddResource("timelines/test/second.json", R"({"$type": "TimelineAsset", "tracks": {"scale": [[0, 1], [1, 1]]}})");
    AddResource("templates/popups/ChoseBuildingPopup.json", R"({"extends": "kit/popup", "active": false,
      "behaviours": {"StandardPopup": {"CloseButton": "Frame/Close"}}})");
    EnterTown();
  }

  static ObjectView& ViewOf(const std::string& id) { return *contexts().SceneObjectManager.ById(id)->View; }
};

TEST_F(SceneSteps, GiveAnObjectAnotherLookWithoutWaitingForIt) {
  // This Ref does not keep the old look alive. It tests false once that look is destroyed, which
  // is how the check after the wait knows that the look was replaced and not just covered.
  const Ref<ViewInstance> before = ViewOf(kHouse).ViewInstance;
  const auto play = PlayTask({Step<ChangeSceneObjectStateAction>([](ChangeSceneObjectStateAction& action) {
    action.SceneObjectId = kHouse;
    action.PrefabId = "typography_house_2";
    action.Effect = Effects::Dust;
  })});
  // Completion is checked before any time has passed, so the step must not wait for the new look.
  // The swap itself is only looked at 0.3 seconds later.
  EXPECT_TRUE(play->completed);
  Wait(0.3);
  EXPECT_FALSE(before);
  EXPECT_EQ(ViewOf(kHouse).ViewInstance->Id, "typography_house_2");
}

TEST_F(SceneSteps, PlayAnAnimationOnALookAndHideItIfAsked) {
  Node& look = ViewOf(kHouse).ViewInstance->GetNode();
  Node& holder = Node::Create("Animator", &look);
  holder.Add<TimelineDirector>();
  // The holder starts inactive, so finding it active after PlayTask proves that the step switched
  // it on, even though the animation id is unknown.
  holder.SetActive(false);
  const auto play = PlayTask({Step<PlayAnimationAction>([](PlayAnimationAction& action) {
    action.SceneObjectId = kHouse;
    action.AnimationId = "no_such_animation";
    action.Disable = true;
  })});
  EXPECT_TRUE(holder.IsActiveSelf());
  EXPECT_TRUE(WaitFor([&] { return play->completed; }, 1));
  // Disable hides the whole look, not just the Animator node below it, and does so by the time the
  // step completes.
  EXPECT_FALSE(look.IsActiveSelf());

  // A missing scene object fails the task, whereas the missing animation above did not.
  EXPECT_TRUE(PlayTask({Step<PlayAnimationAction>([](PlayAnimationAction& action) {
                action.SceneObjectId = "nowhere";
              })})->failed());
}

TEST_F(SceneSteps, PlaceAnObjectForItsTimeAndOnlyThenGoOn) {
  const auto play = PlayTask({Step<SpawnPrefabAction>([](SpawnPrefabAction& action) {
    action.PrefabId = "typography_bench_2";
    action.PositionObjectId = kHouse;
    action.DestroyTime = 2;
  })});
  // The object is placed beside the house, under the same parent, and not inside it. It is
  // therefore searched for from the parent of the house.
  Node* placed = ViewOf(kHouse).GetNode().Parent()->Find("typography_bench_2");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->Position().z, 0);
  // The Ref tells whether the node still exists. With DestroyTime at 2, it must hold at 1.9
  // seconds and be empty at 2.1, and the step completes in that same interval.
  const Ref<Node> held = *placed;
  Wait(1.9);
  EXPECT_TRUE(held);
  EXPECT_FALSE(play->completed);
  Wait(0.2);
  EXPECT_TRUE(play->completed);
  EXPECT_FALSE(held);
}

/// One director, known by the ids of its timelines.
class Timelines final : public ITimeLineManager {
 public:
  Ref<TimelineDirector> director;
  // Both ids lead to the same director, so the id given to the step can only make a difference
  // through the asset that gets played.
  Ref<TimelineDirector> ById(std::string_view id) const override { return HasWithId(id) ? director : nullptr; }
  bool HasWithId(std::string_view id) const override { return id == "half" || id == "second"; }
  TimelinePairs All() const override { return {{"half", director}, {"second", director}}; }
};

TEST_F(SceneSteps, ShowATownTimelineAfterItsDelayWithTheAssetOfItsName) {
  Node& node = Node::Create("Harbour");
  Timelines timelines;
  timelines.director = node.Add<TimelineDirector>();
  // The director starts with the half-second asset, while the one-second asset is offered only
  // through TimelineAdditional. A duration of 1 later on proves that the step exchanged the asset
  // before playing.
  timelines.director->SetTimeline(AssetRef<TimelineAsset>("timelines/test/half"));
  node.Add<TimelineAdditional>().Assets = {AssetRef<TimelineAsset>("timelines/test/second")};
  contexts().TimelineManager.Add(timelines);

  const auto play = PlayTask({Step<ShowTimelineAction>([](ShowTimelineAction& action) {
    action.TimelineId = "second";
    action.Delay = 1.5f;
  })});
  // The delay is 1.5 seconds, so the director is idle at 1.4 and playing at 1.6. The timeline then
  // runs until about 2.5, which lies within the further 1.1 seconds allowed for completion.
  Wait(1.4);
  EXPECT_FALSE(timelines.director->IsPlaying());
  Wait(0.2);
  EXPECT_TRUE(timelines.director->IsPlaying());
  EXPECT_EQ(timelines.director->Duration(), 1);
  EXPECT_TRUE(WaitFor([&] { return play->completed; }, 1.1));

  // HasWithId knows neither of the next two ids, yet they end differently: the marker id completes
  // at once, and an ordinary unknown id fails the task.
  const auto marker =
      PlayTask({Step<ShowTimelineAction>([](ShowTimelineAction& action) { action.TimelineId = "_FakeTimelineId"; })});
  EXPECT_TRUE(marker->completed);
  const auto unknown =
      PlayTask({Step<ShowTimelineAction>([](ShowTimelineAction& action) { action.TimelineId = "nowhere"; })});
  EXPECT_TRUE(unknown->failed());
}

TEST_F(SceneSteps, OfferAFreeChoiceOfLookAndWaitForItsApproval) {
  // The checks below compare against the building entity of the house, so it has to exist. It is
  // filled in only when missing, from whichever manager holds the house.
  if (!contexts().buildings.GetEntityWithId(kHouse)) {
    for (ISceneObjectManager* objects : contexts().SceneObjectManager.Managers()) {
      if (objects->HasWithId(kHouse)) SceneObjectHelper::FillBuildingContexts(contexts(), *objects);
    }
  }
  // Another popup is opened first so that its closing by the step can be observed.
  contexts().FindOrCreatePopup("StarInfoPopup").SetOpen(true);
  const auto play =
      PlayTask({Step<ChoseBuildingAction>([](ChoseBuildingAction& action) { action.ObjectId = kHouse; })});
  GameUIEntity& panel = contexts().FindOrCreatePopup("ChoseBuildingPopup");
  EXPECT_TRUE(panel.isOpen());
  EXPECT_TRUE(panel.isFree());
  EXPECT_TRUE(panel.isNoShadow());
  EXPECT_EQ(panel.buildingReference().value.Get(), contexts().buildings.GetEntityWithId(kHouse).Get());
  EXPECT_TRUE(contexts().buildings.GetEntityWithId(kHouse)->isSkipSave());
  Wait(1);
  EXPECT_FALSE(contexts().IsPopupOpened("StarInfoPopup"));
  EXPECT_FALSE(play->completed);
  // Approval ends the step within this very call, as no time passes before the next check.
  panel.SetApprove(true);
  EXPECT_TRUE(play->completed);

  // Here the default id fails just as an unknown one does, unlike the marker id of the timelines,
  // which is let through.
  for (const char* id : {"_DefaultObjectId", "nowhere"}) {
    EXPECT_TRUE(
        PlayTask({Step<ChoseBuildingAction>([&](ChoseBuildingAction& action) { action.ObjectId = id; })})->failed())
        << id;
  }
}

TEST_F(SceneSteps, BeginALocationAfresh) {
  PlayerDataContext& player = contexts().playerData;
  const auto opened = player.openedScene().value;
  // An entry is put in first, so that an empty list afterwards must be the work of the step.
  opened->push_back("typography");
  const Ref<PlayerDataEntity> holder = player.activeSceneEntity();
  for (const char* location : {"typography", "bridge"}) {
    PlayTask(
        {Step<ChangeActiveSceneAction>([&](ChangeActiveSceneAction& action) { action.ActiveSceneId = location; })});
    EXPECT_EQ(player.activeScene().value, location);
    EXPECT_EQ(player.sceneStateData().value->ActiveScene, location);
    EXPECT_EQ(player.sceneStateData().value->Buildings.Count(), 0);
    EXPECT_TRUE(player.openedScene().value->empty());
    EXPECT_EQ(player.openedScene().value, player.sceneStateData().value->OpenedScene);
  }
  // Changing the scene twice must keep the same entity, so that references to it held elsewhere
  // stay good.
  EXPECT_EQ(player.activeSceneEntity(), holder);
  // The total is compared, not a difference: one event for each of the two changes, and none from
  // entering the town.
  EXPECT_EQ(Sent("location_complete"), 2);
}

class NightSteps : public SceneSteps {
 public:
  NightSteps() {
    Node& node = Node::Create("Night");
    night = &node.Add<NightManager>();
    night->NightCamera = Node::Create("NightCamera", &node).Add<OrthoCamera>();
    // The red of 0.1 and the alpha of 0.6 differ from the values the steps set, so the tests can
    // tell when a step has written them.
    night->NightCamera->background = {0.1f, 0.1f, 0.3f, 0.6f};
    night->NightCamera->GetNode().SetActive(false);
    night->SetEnabled(false);
    contexts().input.ReplaceNightManager(*night);
  }

  NightManager* night = nullptr;
};

TEST_F(NightSteps, ReportTheEndOfTheDayAsSoonAsTheTaskIsBuilt) {
  const int before = Sent("location_day_complete");
  // The chain is built but not subscribed, so the timer never starts. The event must therefore
  // come from building the task, while the night manager stays disabled because no step has
  // played.
  const Stream chain = director().Play(
      Task({Step<TimerAction>([](TimerAction& timer) { timer.duration = 1000; }), Step<StartNightAction>()}));
  EXPECT_EQ(Sent("location_day_complete"), before + 1);
  EXPECT_FALSE(night->IsEnabled());
}

TEST_F(NightSteps, LetNightFallAndDayBreak) {
  const auto dusk = PlayTask({Step<StartNightAction>()});
  OrthoCamera& camera = *night->NightCamera;
  EXPECT_TRUE(camera.GetNode().IsActive());
  EXPECT_TRUE(night->IsEnabled());
  EXPECT_EQ(camera.background.r, 0);
  // Nightfall takes about a second: it is unfinished at 0.5 and done at 1.1. The camera and the
  // manager were already switched on at the start.
  Wait(0.5);
  EXPECT_FALSE(dusk->completed);
  Wait(0.6);
  EXPECT_TRUE(dusk->completed);

  // The alpha is moved away from 1 so that the 1 read after dawn has to come from the step. The
  // camera must stay active halfway through and go off only at the end.
  camera.background.a = 0.6f;
  const auto dawn = PlayTask({Step<StartDayAction>()});
  Wait(0.5);
  EXPECT_TRUE(camera.GetNode().IsActive());
  Wait(0.6);
  EXPECT_TRUE(dawn->completed);
  EXPECT_EQ(camera.background.a, 1);
  EXPECT_FALSE(camera.GetNode().IsActive());
  EXPECT_FALSE(night->IsEnabled());
}

}  // namespace
}  // namespace ember
