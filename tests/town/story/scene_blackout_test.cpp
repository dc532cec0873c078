/*
 * Lifts and lays the cover of an additively loaded location by scene name, and checks that the
 * player data keeps one record of each lift. The fixture loads a small "bluff" scene beside the
 * town, then reads the blackout collection and the opened list from the contexts. A change made
 * through the collection or a story step plays on the cover's timeline and lands in that list,
 * which has to outlive a restart.
 */
#include "town/story/scene_blackout.h"

#include <stdexcept>

#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "town/quests/director/story_test.h"
#include "town/story/scene_blackout_action.h"
#include "town/story/scene_blackout_collection.h"

namespace ember {
namespace {

/// A location of its own, laid under its cover by the scene.
constexpr std::string_view kBluff = R"({"nodes": [
  {"name": "BluffMaster", "children": [
    {"name": "Blackout",
     "behaviours": {"TimelineDirector": {}, "SceneBlackout": {
       "ONTimeline": "timelines/blackout/on", "OFFTimeline": "timelines/blackout/off", "PlayableDirector": "."}},
     "children": [{"name": "Cover", "behaviours": {"SpriteRenderer": {"sprite": "kit/panel"}}}]},
    {"name": "SecondBlackout", "behaviours": {"SceneBlackout": {}}}]}]})";

class Blackouts : public StoryTest {
 public:
  // The scene's text has to be registered before EnterBluff asks for it by name.
  Blackouts() {
    AddResource("scenes/bluff.json", kBluff);
    EnterBluff();
  }

  void EnterBluff() {
    EnterTown();
    LoadScene("bluff", LoadMode::Additive);
    Wait(0.1);
  }

  static SceneBlackoutCollection& Collection() { return *contexts().input.sceneBlackoutCollection().value; }
  static std::vector<std::string>& Opened() { return *contexts().playerData.openedScene().value; }
  // Counting, rather than searching, lets a doubled record show up as 2.
  static int OpenedCount(std::string_view name) { return static_cast<int>(std::ranges::count(Opened(), name)); }
  // Neither lookup is checked for null, so "bluff" must be loaded before this is called.
  static Node& Cover() { return *Service<SceneManager>().Find("bluff")->Find("BluffMaster/Blackout"); }
};

TEST_F(Blackouts, ASceneGivesOneCoverAndLiftingItRecordsTheLocationOnce) {
  EXPECT_EQ(std::ranges::count_if(Collection().SceneBlackouts(),
                                  [](const auto& each) { return each->SceneName() == "bluff"; }),
            1)
      << "a second cover of one scene is turned away";

  Collection().SetBlackoutActive("bluff", false);
  // Lifting a cover that is already off must not add a second record.
  Collection().SetBlackoutActive("bluff", false);
  EXPECT_EQ(OpenedCount("bluff"), 1);
  EXPECT_TRUE(Cover().Get<TimelineDirector>()->IsPlaying());
  Wait(1.7);
  EXPECT_FALSE(Cover().At("Cover").IsActiveSelf());

  // Laying it again keeps the location among the opened ones, so it comes off again when they are restored.
  Collection().SetBlackoutActive("bluff", true);
  Wait(1.3);
  EXPECT_TRUE(Cover().At("Cover").IsActiveSelf());
  EXPECT_EQ(OpenedCount("bluff"), 1);
  // The timeline switched off just the inner "Cover" child over time; restoring takes the whole
  // "Blackout" node off with no wait.
  Collection().RestoreOpenedBlackouts();
  EXPECT_FALSE(Cover().IsActiveSelf());

  // A location whose scene is not there is not recorded.
  Collection().SetBlackoutActive("cove", false);
  EXPECT_EQ(OpenedCount("cove"), 0);
}

TEST_F(Blackouts, ALiftedCoverStaysOffAfterARestart) {
  const auto play = PlayTask({Step<SceneBlackoutDescription>([](SceneBlackoutDescription& step) {
    step.SceneName = "bluff";
    step.IsActive = false;
  })});
  EXPECT_TRUE(play->completed) << "the step does not wait for the cover's animation";
  Wait(0.3);

  Restart();
  // The restart needs the additive scene loaded again, so the cover checked below is a new node.
  EnterBluff();
  EXPECT_EQ(OpenedCount("bluff"), 1);
  EXPECT_FALSE(Cover().IsActiveSelf());
}

TEST_F(Blackouts, TheStepFailsForAnotherKindOfStep) {
  SceneBlackoutActionProcessor processor(contexts());
  std::string message;
  // The error arrives as an exception_ptr, so it is rethrown to read its type and text. If none
  // comes, the message stays empty and the comparison fails.
  processor.Create(Task({}), nullptr).Subscribe(&Cover(), {.onError = [&message](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::invalid_argument& argument) {
      message = argument.what();
    }
  }});
  EXPECT_EQ(message, "questPostActionDescription");
}

}  // namespace
}  // namespace ember
