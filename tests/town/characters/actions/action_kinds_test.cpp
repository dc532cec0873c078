// Every kind of action that the factory knows, queued on a character as the story queues it and played by the real
// systems and processors.
#include <functional>
#include <memory>
#include <string>

#include "app/camera/main_camera_script.h"
#include "app/town/composite_scene_object_manager.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object.h"
#include "app/town/objects/scene_object_helper.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/animation/clips/state_animator.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/iso/iso_object.h"
#include "engine/widgets/ui_text.h"
#include "foundation/registries/prefabs_manager.h"
#include "town/characters/actions/animation_actions.h"
#include "town/characters/actions/appearance_actions.h"
#include "town/characters/actions/composite_action.h"
#include "town/characters/actions/follow_camera_action.h"
#include "town/characters/actions/hand_actions.h"
#include "town/characters/actions/look_actions.h"
#include "town/characters/actions/skin_chooser.h"
#include "town/characters/actions/timer_action.h"
#include "town/characters/actions/wait_for_comics_event.h"
#include "town/characters/bubbles/bubble_actions.h"
#include "town/characters/bubbles/speech_bubble.h"
#include "town/characters/bubbles/speech_bubble_scheduler.h"
#include "town/characters/character_view_instance.h"
#include "town/characters/characters_test.h"
#include "town/story/comics_player.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Fills the description while it is still mutable; callers then hold it as a pointer to const. T
// has to be named at the call, since it cannot be deduced from a lambda. Without fill the
// description keeps its default values.
template <class T>
std::shared_ptr<T> Make(std::function<void(T&)> fill = {}) {
  auto description = std::make_shared<T>();
  if (fill) fill(*description);
  return description;
}

// One row of the table. PlayOnTheirCharacterAndFinish calls arrange, queues what description
// returns, waits for the request to finish and then calls check.
struct ActionCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  std::string name;
  // A function and not a ready description, because the table is built during static
  // initialization, before a test's game exists.
  std::function<std::shared_ptr<const ICharacterActionDescription>()> description;
  /// Runs before the action is queued.
  std::function<void(CharactersTest&)> arrange = [](CharactersTest&) {};
  // Runs when the request has finished and the character is free again. A check that needs later
  // frames advances them itself.
  std::function<void(CharactersTest&, CharactersEntity&)> check;
  /// Seconds that the action takes at least.
  double lasts = 0;
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const ActionCase& action) { return out << action.name; }

const std::vector<ActionCase> kActions = {
    {.name = "Timer",
     .description = [] { return Make<TimerDescription>([](auto& d) { d.Timer = 0.5f; }); },
     .check = [](CharactersTest&, CharactersEntity& nessa) { EXPECT_GT(nessa.lastReactionTime().value, 0.5f); },
     .lasts = 0.5},
    {.name = "ShowText",
     .description = [] { return Make<ShowTextDescription>([](auto& d) { d.LocalizationKey = "no_such_line"; }); },
     .check =
         [](CharactersTest& test, CharactersEntity& nessa) {
           // The request is finished by now, but the bubble is read one frame later, when the
           // scheduler has the clip as its current one.
           test.Frame();
           SpeechBubble& bubble = test.BubbleOf(nessa);
           EXPECT_TRUE(bubble.GetNode().IsActive());
           ASSERT_TRUE(bubble.Scheduler().Current());
           // The key has no translation, so the bubble shows the key itself.
           EXPECT_EQ(bubble.Scheduler().Current()->Text, "no_such_line");
           EXPECT_EQ(bubble.Scheduler().Current()->Delay, 1);
         }},
    {.name = "ShowIcon",
     .description = [] { return Make<ShowIconDescription>([](auto& d) { d.SpriteId = "rewardCoin"; }); },
     .check =
         [](CharactersTest& test, CharactersEntity& nessa) {
           test.Frame();
           SpeechBubble& bubble = test.BubbleOf(nessa);
           ASSERT_TRUE(bubble.Scheduler().Current());
           // The description's id is not the sprite's name: rewardCoin leads to kit/icon_coin.
           EXPECT_EQ(bubble.Scheduler().Current()->Icon.Name(), "kit/icon_coin");
           // A clip with an icon switches the text's node off, or an empty or old text would stand
           // beside it.
           EXPECT_FALSE(bubble.Text->GetNode().IsActiveSelf());
         }},
    {.name = "HideBubble",
     .description = [] { return Make<HideBubbleDescription>(); },
     .check =
         [](CharactersTest& test, CharactersEntity& nessa) {
           // No text is queued beforehand, so this covers hiding with nothing to hide. The action
           // still takes its 0.2 s and must leave the scheduler neither ending nor holding a clip.
           EXPECT_FALSE(test.BubbleOf(nessa).Scheduler().IsEnding);
           EXPECT_FALSE(test.BubbleOf(nessa).Scheduler().Current());
         },
     .lasts = 0.2},
    {.name = "Animation",
     .description =
         [] {
           return Make<AnimationDescription>([](auto& d) {
             d.AnimationName = "wave";
             d.Repeat = 2;
             // The two factors multiply: 3 * 0.5 gives the animator speed of 1.5 that the check
             // expects and by which the duration below is divided.
             d.Speed = 3;
             d.CommonCoeffSpeed = 0.5f;
             d.LookToCamera = true;
             d.Sit = true;
           });
         },
     .check =
         [](CharactersTest& test, CharactersEntity& nessa) {
           // Looking to the camera lasts as long as the animation and is taken back at its end,
           // while sitting stays on, both on the entity and as the animator's flag.
           EXPECT_FALSE(nessa.isLookToCamera());
           EXPECT_TRUE(nessa.isSitting());
           EXPECT_TRUE(test.ViewOf(nessa).Animator->IsFlagSet("sit"));
           EXPECT_EQ(test.ViewOf(nessa).Animator->speed, 1.5f);
         },
     // Two plays of half a second, at the animator's speed.
     .lasts = 2 * 0.5 / 1.5},
    {.name = "WaitForComicsEvent",
     .description = [] { return Make<WaitForComicsEvent>([](auto& d) { d.EventName = "DoorOpens"; }); },
     .arrange =
         [](CharactersTest&) {
           ComicsPlayer& comics = Node::Create("Comics").Add<ComicsPlayer>();
           // The event counts as called already, yet the case has to last half a second: an
           // earlier call does not end the wait, which needs a new push.
           comics.EventCalled.insert("dooropens");
           GameTest::contexts().gameUI.ReplaceComicsPlayer(&comics);
           // The timer starts before the action is queued. The events therefore have to come at a
           // moment when the character has already taken the action and is listening, or the
           // request would not finish.
           Stream::Timer(0.5f)
               .Then(Stream::Do([&comics] {
                 comics.EventPush.Raise("Bell");
                 // Differs from the awaited DoorOpens in case alone and still ends the wait, so
                 // names are compared without regard to case. Bell, pushed before it, is another
                 // event.
                 comics.EventPush.Raise("DOOROPENS");
               }))
               .Subscribe(&comics);
         },
     .check = [](CharactersTest&, CharactersEntity&) {},
     .lasts = 0.5},
    {.name = "Composite",
     .description =
         [] {
           return Make<CompositeActionDescription>([](auto& d) {
             // The first and the last child leave separate traces on the character, and the timer
             // between them gives the minimum duration, so a child that is skipped or not waited
             // for shows up.
             d.Actions = {Make<LookToDirectionAction>([](auto& look) { look.Direction = Direction::South; }),
                          Make<TimerDescription>([](auto& timer) { timer.Timer = 0.3f; }), Make<LookToCameraAction>()};
           });
         },
     .check =
         [](CharactersTest&, CharactersEntity& nessa) {
           // South is (-1, 0, -1). The vector set by the first child is still there after the last
           // one has turned the character to the camera.
           EXPECT_EQ(nessa.forwardVector().Rotation, Vec3(-1, 0, -1));
           EXPECT_TRUE(nessa.isLookToCamera());
         },
     .lasts = 0.3},
    {.name = "AnimationLoop",
     .description =
         [] {
           return Make<AnimationLoopDescription>([](auto& d) {
             d.AnimationName = "wave";
             // True starts the loop and false stops it. The request finishes while the loop plays
             // on, so no minimum duration is given.
             d.State = true;
             d.CommonCoeffSpeed = 1.5f;
           });
         },
     .check =
         [](CharactersTest& test, CharactersEntity& nessa) {
           // The wave takes half a second, so even at normal speed 1.2 s covers two full plays.
           // The director can still be playing then only if the timeline repeats.
           test.Seconds(1.2);
           const CharacterViewInstance& view = test.ViewOf(nessa);
           EXPECT_TRUE(view.Director->IsPlaying());
           // The description gives the short name wave, and the character's view resolves it to
           // the full timeline name.
           EXPECT_EQ(view.Director->GetTimeline().Name(), "timelines/test/wave");
           EXPECT_EQ(view.Animator->speed, 1.5f);
         }},
    {.name = "LookAtCharacter",
     .description = [] { return Make<LookAtCharacterAction>([](auto& d) { d.TargetCharacterId = "tibbs"; }); },
     .arrange =
         [](CharactersTest& test) {
           // The offset from nessa to this place is (3, 2, 0), and the forward vector holds it
           // with y and z swapped as (3, 0, 2). That fits nessa standing at (1, 1, 0); moving
           // either of them changes the expected vector.
           test.Spawn("tibbs", {4, 3, 0});
         },
     .check = [](CharactersTest&,
                 CharactersEntity& nessa) { EXPECT_EQ(nessa.forwardVector().Rotation, Vec3(3, 0, 2)); }},
    {.name = "LookToCamera",
     .description = [] { return Make<LookToCameraAction>(); },
     .check = [](CharactersTest&, CharactersEntity& nessa) { EXPECT_TRUE(nessa.isLookToCamera()); }},
    {.name = "LookToDirection",
     .description = [] { return Make<LookToDirectionAction>([](auto& d) { d.Direction = Direction::West; }); },
     .check = [](CharactersTest&,
                 CharactersEntity& nessa) { EXPECT_EQ(nessa.forwardVector().Rotation, Vec3(-1, 0, 1)); }},
    {.name = "LookAtSceneObject",
     .description =
         [] { return Make<LookAtSceneObjectAction>([](auto& d) { d.PositionObjectId = "typography_house"; }); },
     .arrange =
         [](CharactersTest& test) { test.LoadScene("typography", LoadMode::Additive).Roots()[0]->SetActive(true); },
     .check =
         [](CharactersTest&, CharactersEntity& nessa) {
           // The character turns to the object's point named Default, so the expected vector is
           // measured to that point.
           const Vec3 house =
               GameTest::contexts().SceneObjectManager.ById("typography_house")->View->PointById("Default")->Position();
           const Vec3 toward = house - nessa.isoObjectReference().value->Position();
           // The vector is compared at full length, with y and z swapped but not normalized.
           EXPECT_EQ(nessa.forwardVector().Rotation, SceneObjectHelper::SwitchYandZ(toward));
         }},
    {.name = "FollowCamera",
     .description = [] { return Make<FollowCameraActionDescription>(); },
     .arrange =
         [](CharactersTest&) {
           Node& rig = Node::Create("Rig");
           Node& camera = Node::Create("Camera", &rig);
           camera.Add<MainCameraScript>();
           // The check asks the input context for the camera's entity, so the camera must be
           // registered there before the action is queued. It already carries its MainCameraScript
           // at that point.
           GameTest::contexts().input.ReplaceCamera(&camera.Add<OrthoCamera>());
         },
     .check = [](CharactersTest&,
                 CharactersEntity&) { EXPECT_TRUE(GameTest::contexts().input.cameraEntity()->hasVirtualCamera()); }},
    {.name = "GiveInHand",
     .description =
         [] {
           return Make<GiveInHandActionDescription>([](auto& d) {
             d.PrefabId = "empty_prefab";
             d.UseBone = "Middle Finger";
             // Together with UseBone this selects MiddleFingerBoneLeft, the bone that arrange
             // fills with OldProp.
             d.UseLeftHand = true;
           });
         },
     .arrange =
         [](CharactersTest& test) { Node::Create("OldProp", test.ViewOf(*test.nessa).MiddleFingerBoneLeft.Get()); },
     .check =
         [](CharactersTest& test, CharactersEntity& nessa) {
           test.Frame();
           Node& hand = *test.ViewOf(nessa).MiddleFingerBoneLeft;
           // Giving a prop replaces what the hand held: one child is left, and the next line makes
           // sure that it is not OldProp. The assertion also guards the Child(0) calls below.
           ASSERT_EQ(hand.ChildCount(), 1);
           EXPECT_NE(hand.Child(0).name, "OldProp");
           // The offset belongs to nessa's left middle finger and is not zero, so a prop that is
           // merely parented to the bone fails here.
           EXPECT_EQ(hand.Child(0).LocalPosition(), Vec3(0.1f, 0.2f, 0));
         }},
    {.name = "LanternInHand",
     .description = [] { return Make<LanternInHandActionDescription>([](auto& d) { d.UseBone = "Pivot"; }); },
     .check =
         [](CharactersTest& test, CharactersEntity& nessa) {
           // The shipped lantern, where the props' placements put it, and its light for the night's camera.
           const CharacterViewInstance& view = test.ViewOf(nessa);
           // With UseBone set to Pivot and no left hand asked for, the lantern hangs from
           // MiddleFingerBone.
           ASSERT_EQ(view.MiddleFingerBone->ChildCount(), 1);
           EXPECT_TRUE(view.MiddleFingerBone->Child(0).Find("Lantern"));
           EXPECT_EQ(view.MiddleFingerBone->Child(0).LocalPosition(), Vec3(0, 0.02f, 0));
           // The light is not part of the lantern in the hand but a node below the view's own
           // NessaLightMask.
           const Node* light = view.GetNode().Find("NessaLightMask/Light");
           ASSERT_TRUE(light);
           EXPECT_EQ(light->layer, "Lamps");
         }},
    {.name = "CharacterChooseSkin",
     .description = [] { return Make<CharacterChooseSkinActionDescription>([](auto& d) { d.SkinIndex = 1; }); },
     .check =
         [](CharactersTest& test, CharactersEntity& nessa) {
           const CharacterViewInstance& view = test.ViewOf(nessa);
           const Node& winter = *view.GetNode().Find("Winter");
           // Skins are counted from zero, so index 1 is Winter, and Summer has to be switched off
           // with the same change.
           EXPECT_EQ(view.GetNode().Require<SkinChooser>().CurrentSkin(), 1);
           EXPECT_TRUE(winter.IsActiveSelf());
           EXPECT_FALSE(view.GetNode().Find("Summer")->IsActiveSelf());
           // Each skin has its own figure. The view's bone and animator must move to the active
           // one, or props and animations would go to the hidden Summer figure.
           EXPECT_EQ(view.HandBone.Get(), winter.Find("Figure/Mitten"));
           EXPECT_EQ(view.Animator.Get(), winter.Find("Figure")->Get<StateAnimator>());
           // The choice also has to reach the player's save data for characters.
           EXPECT_TRUE(GameTest::contexts().playerData.HaveCurrentSaveData(DataTypes::Characters));
         }},
    {.name = "OverrideIsoSize",
     .description =
         [] {
           return Make<OverrideIsoSizeAction>([](auto& d) {
             d.X = 2;
             d.Y = 2;
             d.Z = 3;
           });
         },
     .check = [](CharactersTest&,
                 CharactersEntity& nessa) { EXPECT_EQ(nessa.isoObjectReference().value->Size(), Vec3(2, 2, 3)); }},
    {.name = "ChangeShadowState",
     .description = [] { return Make<ChangeShadowStateAction>(); },
     .check =
         [](CharactersTest& test, CharactersEntity& nessa) {
           // The description is left at its defaults, which switch the shadow off.
           EXPECT_FALSE(test.ViewOf(nessa).GetNode().Find("shadow")->IsActiveSelf());
         }},
};

class ActionKinds : public CharactersTest, public testing::WithParamInterface<ActionCase> {};

// Takes each row through the same path: arrange, queue, finish, check.
TEST_P(ActionKinds, PlayOnTheirCharacterAndFinish) {
  const ActionCase& action = GetParam();
  // Must come before Queue, because the action may look for the other character, scene, camera or
  // prop as soon as it starts.
  action.arrange(*this);
  const Ref<AIEntity> request = Queue(action.description());
  const double queuedAt = GameTime::Now();

  ASSERT_TRUE(FinishWithin(request));
  // Just a lower bound: the character takes up a request on certain ticks, so the wait for the
  // next one is added to the action's own time.
  EXPECT_GE(GameTime::Now() - queuedAt, action.lasts);
  // A finished request must also release its character, or the next one in the queue could not
  // start.
  EXPECT_FALSE(nessa->hasCurrentAction());
  action.check(*this, *nessa);
}

INSTANTIATE_TEST_SUITE_P(Characters, ActionKinds, testing::ValuesIn(kActions),
                         [](const testing::TestParamInfo<ActionCase>& info) { return info.param.name; });

TEST_F(CharactersTest, DestroyingACharacterTakesItsViewAndBubbleAndFinishesItsRequests) {
  // Queued with the less urgent priority 1, so the destroying action is taken first and this timer
  // does not get to play. It must be finished all the same when its character goes.
  const Ref<AIEntity> waiting = Queue(Make<TimerDescription>(), 1);
  const Ref<AIEntity> request = Queue(Make<DestroyCharacterActionDescription>());
  // The references are taken while both nodes exist. They turn empty when their nodes are
  // destroyed, which is what the checks below read.
  const Ref<Node> view = &ViewOf(*nessa).GetNode();
  const Ref<Node> bubble = &BubbleOf(*nessa).GetNode();

  ASSERT_TRUE(FinishWithin(request));
  Frame();
  EXPECT_FALSE(nessa);
  EXPECT_FALSE(view);
  EXPECT_FALSE(bubble);
  EXPECT_TRUE(waiting->isFinished());
}

TEST_F(CharactersTest, AStoppedLoopLeavesTheDirectorWithoutATimeline) {
  Queue(Make<AnimationLoopDescription>([](auto& d) {
    d.AnimationName = "wave";
    d.State = true;
  }));
  // Leaves time for the loop to be taken up. If both requests were waiting at the same action
  // tick, one would be chosen and the other dropped.
  Seconds(0.5);
  // State is left at its default, which stops the loop.
  ASSERT_TRUE(FinishWithin(Queue(Make<AnimationLoopDescription>())));

  EXPECT_FALSE(ViewOf(*nessa).Director->IsPlaying());
  // Stopping is not enough: the director must also let go of the timeline.
  EXPECT_FALSE(ViewOf(*nessa).Director->GetTimeline());
}

TEST_F(CharactersTest, LookingAtWhatIsNotThereEndsTheActionAndFreesTheCharacter) {
  for (const auto& description : std::vector<std::shared_ptr<const ICharacterActionDescription>>{
           Make<LookAtCharacterAction>([](auto& d) { d.TargetCharacterId = "nobody"; }),
           Make<LookAtSceneObjectAction>([](auto& d) { d.PositionObjectId = "nowhere"; }),
           Make<AnimationDescription>([](auto& d) { d.AnimationName = "juggle"; })}) {
    // Names the description in a failure message, since all three run through the same lines.
    SCOPED_TRACE(description->ToString());
    ASSERT_TRUE(FinishWithin(Queue(description)));
    // The ending "id: no" fits both nobody and nowhere. Exactly one error is expected per round,
    // so those of the round before must have been taken.
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::AnyOf(HasSubstr("Scene have no object with id: no"),
                                                         HasSubstr("No animation juggle for nessa"))));
  }
  // None of the three found a target, so no direction may have been set, not even a zero one.
  EXPECT_FALSE(nessa->hasForwardVector());
}

}  // namespace
}  // namespace ember
