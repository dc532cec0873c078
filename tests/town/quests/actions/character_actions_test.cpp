/*
 * Plays story steps that command a character or the camera, and checks when each lets the story go
 * on. A character step puts its action into the character's queue, marks the character with a
 * quest action and completes when the action ends or is cleared. While the mark is there, further
 * story actions for that character are passed over, so it has to go however the step ends.
 * Reactions and camera flights are not waited for.
 */
#include "town/quests/actions/character_actions.h"

#include "app/camera/dolly_with_track.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"
#include "engine/iso/iso_object.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"
#include "town/characters/actions/timer_action.h"
#include "town/characters/character_action_queue.h"
#include "town/characters/character_description.h"
#include "town/quests/actions/move_camera_actions.h"
#include "town/quests/actions/quest_composite_action.h"
#include "town/quests/actions/timer_action.h"
#include "town/quests/director/story_test.h"

namespace ember {
namespace {

/// Nessa, in the town, with nothing to do.
class CharacterSteps : public StoryTest {
 public:
  CharacterSteps() {
    EnterTown();
    auto description = std::make_shared<CharacterDescription>();
    description->Id = "nessa";
    nessa = &contexts().characters.Create(description);
    body = &Node::Create("Nessa").Add<IsoObject>();
    body->SetPosition({40, 20, 0});
    nessa->AddIsoObjectReference(*body);
  }

  /// Her actions: a pause of that many seconds.
  static std::shared_ptr<const CompositeActionDescription> Pause(float seconds) {
    auto timer = std::make_shared<TimerDescription>();
    // Counted in seconds, unlike the duration of the story's TimerAction, where 1000 makes one
    // second.
    timer->Timer = seconds;
    auto composite = std::make_shared<CompositeActionDescription>();
    composite->Actions = {timer};
    return composite;
  }
  // Builds the step without playing it. It lasts as long as the pause inside it, so the seconds
  // given here decide when the story goes on.
  static std::shared_ptr<const QuestPostActionDescription> Act(float seconds, bool fromTheEdge = false) {
    return Step<PlayCharacterAction>([&](PlayCharacterAction& action) {
      action.CharacterId = "nessa";
      action.SpawnAtTheEdge = fromTheEdge;
      action.Action = Pause(seconds);
    });
  }
  std::vector<Ref<AIEntity>> Queued() const { return nessa->aIQueue().value->Actions(); }

  CharactersEntity* nessa = nullptr;
  IsoObject* body = nullptr;
};

TEST_F(CharacterSteps, PlayBeforeWhatTheCharacterHadQueuedAndWaitForItsEnd) {
  contexts().aI.Create(Pause(1), 1, *nessa);
  const auto play = PlayTask({Act(1)});
  // The pause queued with priority 1 has been dropped, and only the story's action is left, at a
  // far higher priority.
  ASSERT_EQ(Queued().size(), 1u);
  EXPECT_EQ(Queued()[0]->priority().value, 2147483648.0f);
  ASSERT_TRUE(nessa->hasQuestAction());
  EXPECT_EQ(nessa->questAction().QuestId, "Ch01Day1");

  // The pause lasts 1 second, so the step must still be open after 0.8 and has to close within the
  // second that follows.
  Wait(0.8);
  EXPECT_FALSE(play->completed);
  EXPECT_TRUE(WaitFor([&] { return play->completed; }, 1));
  EXPECT_FALSE(nessa->hasQuestAction());

  // Done with the first, she takes the next.
  EXPECT_TRUE(PlayTask({Act(0)})->subscription.IsActive());
}

TEST_F(CharacterSteps, PassOverASecondStoryActionForABusyCharacterOrOneWithoutAnId) {
  auto both = std::make_shared<QuestCompositeAction>();
  both->Actions = {Act(1), Act(1)};
  // In parallel both steps start together, so the second meets a character that the first has just
  // taken. One after the other, they would both be played.
  both->IsParallel = true;
  const auto play = PlayTask({both});
  // The second step adds nothing to the queue, and it does not keep the composite from completing
  // either.
  EXPECT_EQ(Queued().size(), 1u);
  EXPECT_TRUE(WaitFor([&] { return play->completed; }, 2));

  // Without an id there is nobody to act, and the story goes on at once instead of failing.
  EXPECT_TRUE(PlayTask({Step<PlayCharacterAction>()})->completed);
}

TEST_F(CharacterSteps, SendTheCharacterOffTheMapToComeInFromTheEdge) {
  PlayTask({Act(0, true)});
  // The constructor stood her at (40, 20, 0), so the step itself must have moved her here.
  EXPECT_EQ(body->Position(), PlayCharacterActionDirectorFactory::kOffMap);
}

TEST_F(CharacterSteps, GoOnWhenTheCharactersAreStoppedAndLetThemActAgain) {
  const auto play = PlayTask({Act(5)});
  Wait(0.5);
  // Only half a second of the five has passed, so the completion seen after the tick comes from
  // the clearing and not from the timer.
  contexts().characters.ClearActions();
  Tick();
  EXPECT_TRUE(play->completed);
  EXPECT_FALSE(nessa->hasQuestAction());

  // Here the step is broken off from the story's side. Its mark must go as well, or she would
  // count as busy and later steps would pass her over.
  PlayTask({Act(5)})->subscription.Dispose();
  EXPECT_FALSE(nessa->hasQuestAction());
}

TEST_F(CharacterSteps, QueueAReactionWithoutWaitingOrDroppingAnything) {
  contexts().aI.Create(Pause(1), 1, *nessa);
  const auto play = PlayTask({Step<AddReactionToCharacter>([](AddReactionToCharacter& action) {
    action.CharacterId = "nessa";
    action.Priority = 5;
  })});
  EXPECT_TRUE(play->completed);
  // Both are still queued, with the reaction's 5 ahead of the pause's 1. No quest action is set,
  // so a reaction does not make her busy for the story.
  ASSERT_EQ(Queued().size(), 2u);
  EXPECT_EQ(Queued()[0]->priority().value, 5);
  EXPECT_FALSE(nessa->hasQuestAction());
}

TEST_F(CharacterSteps, FlyTheCameraAndGoOnAtOnce) {
  const auto dollies = [&] { return Scenes().FindAll<DollyWithTrack>(Among::All).size(); };
  // The town's own flight to its characters on arrival is over.
  contexts().KillDolly();
  Tick();
  const auto toNessa = PlayTask(
      {Step<MoveCameraToCharacterAction>([](MoveCameraToCharacterAction& action) { action.CharacterId = "nessa"; }),
       Step<TimerAction>([](TimerAction& timer) { timer.duration = 1000; })});
  EXPECT_EQ(dollies(), 1u);
  // The timer of 1 second follows the camera step. Still open after 0.95 seconds and done after
  // 1.05, the task leaves no time for the flight, so the camera step was not waited for.
  Wait(0.95);
  EXPECT_FALSE(toNessa->completed);
  Wait(0.1);
  EXPECT_TRUE(toNessa->completed);

  // The first flight is removed so that the count below covers just the two steps that follow.
  contexts().KillDolly();
  Tick();
  // A step whose object does not exist must not hold up the story, so it completes like the other
  // one.
  for (const char* object : {"typography_house", "no_such_object"}) {
    const auto toPoint = PlayTask({Step<MoveCameraToPositionAction>([&](MoveCameraToPositionAction& action) {
      action.TargetObjectId = object;
      action.LocalPointId = "Camera";
    })});
    EXPECT_TRUE(toPoint->completed);
  }
  Tick();
  // The unknown object has not added a second dolly.
  EXPECT_EQ(dollies(), 1u);
}

}  // namespace
}  // namespace ember
