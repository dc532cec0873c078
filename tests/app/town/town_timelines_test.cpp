// The story's timelines of the town: found by id across scenes, and switching town objects as they play.
#include "app/town/composite_scene_object_manager.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object.h"
#include "app/town/objects/scene_object_helper.h"
#include "app/town/objects/view_instance.h"
#include "app/town/timelines/timeline_manager.h"
#include "ecs/contexts/buildings_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "persistence/records/scene_state_data.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::Field;

TimelineDirector& MakeDirector(const std::string& name) { return Node::Create(name).Add<TimelineDirector>(); }

class TownTimelineRegistry : public GameTest {};

TEST_F(TownTimelineRegistry, FindsTheFirstSceneWithAnIdAndAnswersNoneForAnUnknownOne) {
  TimelineManager first;
  TimelineManager second;
  TimelineDirector& harbour = MakeDirector("Harbour");
  TimelineDirector& square = MakeDirector("Square");
  first.RegisterTimeline("arrival", harbour);
  second.RegisterTimeline("arrival", square);
  second.RegisterTimeline("night", square);
  // An id registered again in the same manager makes no second pair. After these two calls
  // "arrival" means the harbour again, and the list below still holds one pair of that id for each
  // manager.
  first.RegisterTimeline("arrival", square);
  first.RegisterTimeline("arrival", harbour);

  CompositeTimelineManager timelines;
  timelines.Add(first);
  timelines.Add(second);
  // Adding a manager twice changes nothing: the list holds 1 + 2 pairs and not 4. The order of
  // adding decides between equal ids, so "arrival" is the harbour of the first manager.
  timelines.Add(first);
  EXPECT_EQ(timelines.ById("arrival").Get(), &harbour);
  EXPECT_EQ(timelines.ById("night").Get(), &square);
  EXPECT_FALSE(timelines.ById("dawn"));
  // A single manager throws for an id it lacks, though the composite finds this one in the second
  // manager.
  EXPECT_THROW(first.ById("night"), MissingError);
  EXPECT_THAT(timelines.All(), ElementsAre(Field(&TimelinePair::Id, "arrival"), Field(&TimelinePair::Id, "arrival"),
                                           Field(&TimelinePair::Id, "night")));

  InitalizeTimelinesSystem system(contexts());
  contexts().TimelineManager.Add(first);
  // The managers are locals of this test, so the contexts must not hold on to one when it ends.
  system.TearDown();
  EXPECT_TRUE(contexts().TimelineManager.TimelineManagers().empty());
}

// Plays a timeline of 2 seconds made for the test on the print shop's sign. Its first clip, from
// 0.1 to 0.2, names an object that doesn't exist; the second, from 0.5 to 1, switches the sign.
// The scene and its building entities are ready before a test begins.
class TownTimelines : public GameTest {
 public:
  TownTimelines() {
    AddResource("timelines/test/sign.json", R"({"$type": "TimelineAsset", "length": 2, "custom": [
      {"$type": "ReplaceSceneObjectStateTrack", "clips": [
        {"$type": "ReplaceSceneObjectStateClip", "at": 0.1, "length": 0.1,
         "template": {"SceneObjectId": "nowhere", "NewStateId": "typography_sign_1"}},
        {"$type": "ReplaceSceneObjectStateClip", "at": 0.5, "length": 0.5,
         "template": {"SceneObjectId": "typography_sign", "NewStateId": "typography_sign_2"}}]}]})");
    InjectConfiguration();
    LoadScene("typography", LoadMode::Additive).Roots()[0]->SetActive(true);
    contexts().playerData.ReplaceSceneStateData(std::make_shared<SceneStateData>());
    SceneObjectHelper::FillBuildingContexts(contexts(), *contexts().SceneObjectManager.Managers().at(0));
  }

  // Asked anew each time, because a switch puts another instance in place of the old one. The
  // reference is empty once the look has been destroyed.
  static Ref<ViewInstance> SignLook() {
    return contexts().SceneObjectManager.ById("typography_sign")->View->ViewInstance;
  }
};

TEST_F(TownTimelines, AClipSwitchesItsObjectOnceWhilePlayingAndTheLookStays) {
  TimelineDirector& director = MakeDirector("Story");
  director.Play(AssetRef<TimelineAsset>("timelines/test/sign"));
  // At 0.45 seconds the clip with the unknown object is over and the sign's has not begun, so the
  // sign is untouched and the timeline has got past the first clip.
  Wait(0.45);
  EXPECT_TRUE(SignLook()->IsDefault());

  Wait(0.15);
  // Kept to tell a look that stays from one that is built again: a second switch to the same id
  // would destroy this instance and leave the reference empty, while the id alone would look
  // right.
  const Ref<ViewInstance> switched = SignLook();
  EXPECT_EQ(switched->Id, "typography_sign_2");
  EXPECT_EQ(contexts().buildings.GetEntityWithId("typography_sign")->stateData().value->PrefabId, "typography_sign_2");
  // Shown already, so the rest of the clip and the time after it leave it alone.
  Wait(1.5);
  EXPECT_TRUE(switched);
  EXPECT_FALSE(director.IsPlaying());
  EXPECT_EQ(SignLook()->Id, "typography_sign_2");
}

TEST_F(TownTimelines, AnObjectWithoutALookEndsOnlyThatMomentWithAnErrorAndTheTimelinePlaysOn) {
  // Only the look goes; the object stays registered, so the clip finds its target and fails later,
  // at the switch.
  contexts().SceneObjectManager.ById("typography_sign")->View->ViewInstance->GetNode().Destroy();
  TimelineDirector& director = MakeDirector("Story");
  director.Play(AssetRef<TimelineAsset>("timelines/test/sign"));
  Wait(0.6);
  // Taking the errors also clears them, so those found at the end were logged after this moment.
  EXPECT_FALSE(TakeErrors().empty());
  EXPECT_TRUE(director.IsPlaying());
  EXPECT_FALSE(SignLook());
  // Each moment of the clip tries again, and fails again.
  Wait(1.5);
  EXPECT_FALSE(TakeErrors().empty());
  EXPECT_FALSE(director.IsPlaying());
  EXPECT_FALSE(SignLook());
}

}  // namespace
}  // namespace ember
