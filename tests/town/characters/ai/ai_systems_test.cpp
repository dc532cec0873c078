/*
 * Steps the character systems frame by frame to check when a request is taken, how it ends and
 * what it leaves behind. A test queues a description, moves to the next action tick, where the
 * character takes a request, and then reads the request, its run, the character and its bubble.
 * The end shows in two places: the run's IsFinished is set at once, while the request's own
 * isFinished can follow a frame later.
 */
#include <memory>

#include "app/camera/main_camera_script.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/core/error.h"
#include "engine/graphics/ortho_camera.h"
#include "town/characters/actions/action_factory.h"
#include "town/characters/actions/action_run.h"
#include "town/characters/actions/composite_action.h"
#include "town/characters/actions/timer_action.h"
#include "town/characters/bubbles/bubble_actions.h"
#include "town/characters/bubbles/speech_bubble.h"
#include "town/characters/bubbles/speech_bubble_scheduler.h"
#include "town/characters/character_action_queue.h"
#include "town/characters/character_view_instance.h"
#include "town/characters/characters_test.h"
#include "town/characters/moves/move_action.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Has no processor.
class Shrug final : public ICharacterActionDescription {};

/// Fails when it is played.
class Stumble final : public ICharacterActionDescription {};

class StumbleProcessor final : public ActionProcessor<Stumble> {
  Stream Play(AIEntity& /*entity*/, std::shared_ptr<const Stumble> /*description*/) override {
    // The throw sits inside the stream, so it comes while the action runs and not while Play
    // builds the stream.
    return Stream::Do([] { throw EngineError("tripped over a cat"); });
  }
};

std::shared_ptr<TimerDescription> Pause(float seconds) {
  auto timer = std::make_shared<TimerDescription>();
  timer->Timer = seconds;
  return timer;
}

std::shared_ptr<ShowTextDescription> Say(std::string key) {
  auto text = std::make_shared<ShowTextDescription>();
  text->LocalizationKey = std::move(key);
  return text;
}

std::shared_ptr<CompositeActionDescription> Sequence(CharacterActions actions) {
  auto composite = std::make_shared<CompositeActionDescription>();
  composite->Actions = std::move(actions);
  return composite;
}

class ActionQueue : public CharactersTest {
 protected:
  std::int64_t CurrentTick() const { return contexts().input.tick().value; }
  /// Frames until the tick is a multiple of 15 and then that frame. Returns the game time of that frame.
  float ToActionTick() {
    while (CurrentTick() % 15 != 14) Frame();
    // Read before Frame moves the clock on, because reactions in that frame are stamped with this
    // value. From tick 30 the loop stops at 44 and the Frame below makes it 45; a call on an
    // action tick therefore goes on to the next one.
    const auto at = static_cast<float>(GameTime::Now());
    Frame();
    return at;
  }
  int ReactionRequests() const { return contexts().input.Group(InputMatcher::ReactionUpdate()).Count(); }
};

TEST_F(ActionQueue, ACharacterTakesANewActionOnlyEveryFifteenTicks) {
  const Ref<AIEntity> first = Queue(AIHelper::Dummy());
  while (!nessa->hasCurrentAction()) Frame();
  EXPECT_EQ(CurrentTick() % 15, 0);
  const std::int64_t startedAt = CurrentTick();

  const Ref<AIEntity> second = Queue(AIHelper::Dummy());
  ASSERT_TRUE(FinishWithin(first));
  const std::int64_t finishedAt = CurrentTick();
  while (!nessa->hasCurrentAction()) Frame();
  // The first action ends early and still does not let the second start: if the first began at
  // tick 30, the second waits until 45.
  EXPECT_LT(finishedAt, startedAt + 15);
  EXPECT_EQ(CurrentTick(), startedAt + 15);
  EXPECT_TRUE(FinishWithin(second));
}

TEST_F(ActionQueue, TheMostUrgentOfSeveralIsPlayedAndTheOthersAreDropped) {
  // A lower number is more urgent, so 3 loses to the default priority of the story's request.
  const Ref<AIEntity> chatter = Queue(Say("chatter"), 3);
  const Ref<AIEntity> story = Queue(Say("story"));
  ToActionTick();

  EXPECT_EQ(nessa->currentAction().value, story);
  EXPECT_EQ(nessa->aIQueue().value->Count(), 0);
  ASSERT_TRUE(FinishWithin(story));
  // Time enough for chatter to start if it were still kept anywhere. A dropped request gets no run
  // and is not marked finished either.
  Seconds(1);
  EXPECT_FALSE(chatter->isFinished());
  EXPECT_FALSE(chatter->hasActionRun());
}

TEST_F(ActionQueue, AnActionWithoutProcessorEndsAtOnceAndStillCountsAsAReaction) {
  const Ref<AIEntity> request = Queue(std::make_shared<Shrug>());
  const float startedAt = ToActionTick();
  // The run ends in the very frame in which the request is taken; the request and the character
  // follow in the next one.
  EXPECT_TRUE(request->actionRun().value->IsFinished);
  EXPECT_FALSE(request->isFinished());
  Frame();

  EXPECT_TRUE(request->isFinished());
  EXPECT_FALSE(nessa->hasCurrentAction());
  EXPECT_EQ(nessa->lastReactionTime().value, startedAt);
  EXPECT_THAT(TakeErrors(), ElementsAre("No registered for type: Shrug"));
}

TEST_F(ActionQueue, ACompositeMakesEachChildOnlyWhenTheOneBeforeHasEnded) {
  const Ref<AIEntity> request = Queue(Sequence({Pause(2), Say("hello")}));
  ToActionTick();
  // The pause has 0.1 s left, so its successor may not have reached the scheduler, neither as the
  // current clip nor as a waiting one.
  Seconds(1.9);
  EXPECT_THAT(BubbleOf(*nessa).Scheduler().ScheduledClips, IsEmpty());
  EXPECT_FALSE(BubbleOf(*nessa).Scheduler().Current());

  ASSERT_TRUE(FinishWithin(request, 0.2));
  EXPECT_TRUE(BubbleOf(*nessa).GetNode().IsActiveSelf());

  const Ref<AIEntity> empty = Queue(Sequence({}));
  ToActionTick();
  // With no children there is nothing to wait for, and the run is over on the tick that takes it.
  EXPECT_TRUE(empty->actionRun().value->IsFinished);
}

TEST_F(ActionQueue, AFailingChildEndsTheCompositeAndTheRestIsNeverMade) {
  contexts().aI.actionFactory().value->Add(std::make_unique<StumbleProcessor>());
  const Ref<AIEntity> request = Queue(Sequence({std::make_shared<Stumble>(), Say("never")}));

  ASSERT_TRUE(FinishWithin(request));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("tripped over a cat")));
  // Gives a line that was wrongly queued after the failure a frame to show itself.
  Frame();
  EXPECT_FALSE(BubbleOf(*nessa).GetNode().IsActiveSelf());
}

TEST_F(ActionQueue, AClassHasTheProcessorAddedLastAndAProcessorRefusesOtherClasses) {
  ActionFactory& factory = *contexts().aI.actionFactory().value;
  EXPECT_TRUE(factory.HasHandler<TimerDescription>());
  EXPECT_FALSE(factory.HasHandler<Stumble>());
  factory.Add(std::make_unique<StumbleProcessor>());
  EXPECT_TRUE(factory.HasHandler<Stumble>());

  AIEntity& request = *Queue(std::make_shared<Shrug>());
  // Calls the processor directly, past the factory that chooses by class, so that it meets a
  // description of another class.
  EXPECT_THROW(static_cast<void>(TimerActionProcessor().Create(request, std::make_shared<Stumble>())),
               WrongDescriptionError);
}

TEST_F(ActionQueue, CancellingARunFinishesItAtThatMoment) {
  const Ref<AIEntity> request = Queue(Pause(10));
  ToActionTick();
  Seconds(1);
  const float cancelledAt = static_cast<float>(GameTime::Now());
  // Disposing the link ends the run within this call: the flag and the reaction time are checked
  // without a frame between. The request itself is finished by the frames that follow.
  request->actionRun().value->Link.Dispose();

  EXPECT_TRUE(request->actionRun().value->IsFinished);
  EXPECT_EQ(nessa->lastReactionTime().value, cancelledAt);
  EXPECT_TRUE(FinishWithin(request, 0.1));
}

TEST_F(ActionQueue, AnIdleCharacterAsksForReactionsOnActionTicksUnlessAPopupIsOpen) {
  ToActionTick();
  EXPECT_EQ(ReactionRequests(), 1);
  // Fourteen frames reach the last tick before the next action tick, so no second request is due.
  // The first one stays in the group, and another would make the count 2.
  Frame(14);
  EXPECT_EQ(ReactionRequests(), 1);

  GameUIEntity& popup = contexts().gameUI.CreateEntity();
  popup.AddName("Stall");
  popup.AddInstance(nullptr);
  popup.SetOpen(true);
  ToActionTick();
  EXPECT_EQ(ReactionRequests(), 1);

  // With the popup closed again, the waiting action alone must keep the character from asking for
  // a reaction.
  Queue(Pause(5), 1);
  popup.SetOpen(false);
  ToActionTick();
  EXPECT_EQ(ReactionRequests(), 1);
  EXPECT_TRUE(nessa->hasCurrentAction());
}

TEST_F(ActionQueue, ClearingActionsStopsThemWithoutFinishingAndEmptiesHandsAndBubbles) {
  // The long pause keeps the composite running, and the lines give the bubble something to lose
  // when the actions are cleared.
  const Ref<AIEntity> current = Queue(Sequence({Say("hello"), Say("again"), Pause(10)}));
  ToActionTick();
  Frame();
  const Ref<AIEntity> queued = Queue(Pause(1), 1);
  const Ref<Node> prop = &Node::Create("Broom", ViewOf(*nessa).HandBone.Get());
  SpeechBubble& bubble = BubbleOf(*nessa);
  ASSERT_TRUE(bubble.Scheduler().Current());

  const auto clearedAt = static_cast<float>(GameTime::Now());
  contexts().characters.ClearActions();
  Frame();

  // The running request is destroyed, whereas the one still queued exists on and stays unfinished.
  EXPECT_FALSE(current);
  EXPECT_FALSE(nessa->hasCurrentAction());
  EXPECT_EQ(nessa->aIQueue().value->Count(), 0);
  EXPECT_FALSE(queued->isFinished());
  EXPECT_EQ(nessa->lastReactionTime().value, clearedAt);
  EXPECT_FALSE(prop);
  EXPECT_FALSE(bubble.Scheduler().Current());
  EXPECT_THAT(bubble.Scheduler().ScheduledClips, IsEmpty());
  EXPECT_FALSE(bubble.Director->IsPlaying());
}

TEST_F(ActionQueue, ACharacterThatGoesEndsWhatItDoesAndSaysAndFinishesItsRequests) {
  const Ref<AIEntity> current = Queue(Sequence({Say("hello"), Pause(1), Say("goodbye")}));
  ToActionTick();
  const Ref<AIEntity> queued = Queue(Pause(1));
  const Ref<Node> bubble = &BubbleOf(*nessa).GetNode();
  // Marks the character; it is gone after the next frame. Unlike ClearActions, this finishes both
  // the running and the queued request.
  nessa->SetDestroy(true);
  Frame();

  EXPECT_FALSE(nessa);
  EXPECT_FALSE(bubble);
  EXPECT_TRUE(current->isFinished());
  EXPECT_TRUE(current->actionRun().value->IsFinished);
  EXPECT_TRUE(queued->isFinished());
  // Runs past the one-second pause, after which a composite still alive would say goodbye through
  // a bubble that no longer exists.
  Seconds(2);
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(ActionQueue, ACharacterThatGoesInTheMiddleOfAWalkStopsThere) {
  LoadScene("typography", LoadMode::Additive).Roots()[0]->SetActive(true);
  Node& camera = Node::Create("Camera");
  camera.Add<MainCameraScript>();
  contexts().input.ReplaceCamera(&camera.Add<OrthoCamera>());
  auto walk = std::make_shared<MoveDescription>();
  walk->TargetPointId = "typography_house";
  walk->IgnorePathfinding = true;
  // Slow enough that the character is still under way after half a second, which the assertion
  // below confirms.
  walk->Speed = 0.5f;
  const Ref<AIEntity> request = Queue(walk);
  ToActionTick();
  Seconds(0.5);
  ASSERT_TRUE(nessa->isWalking());

  nessa->SetDestroy(true);
  Frame();
  EXPECT_TRUE(request->isFinished());
  // A walk that went on would move a character that is gone and log errors in this time.
  Seconds(3);
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(ActionQueue, KillingTheCharactersFinishesTheStorysRequests) {
  Spawn("tibbs", {2, 2, 0});
  const Ref<AIEntity> story = Queue(Pause(1));
  // No action tick is awaited first, so a request can be finished here without having been played.
  contexts().characters.KillCharacters();
  Frame();

  EXPECT_TRUE(story->isFinished());
  EXPECT_TRUE(contexts().characters.Group(CharactersMatcher::Character()).Entities().IsEmpty());
}

}  // namespace
}  // namespace ember
