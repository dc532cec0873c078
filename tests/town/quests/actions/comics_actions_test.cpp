#include "town/quests/actions/comics_actions.h"

#include "ecs/contexts/game_ui_context.h"
#include "engine/scene/node.h"
#include "town/quests/actions/quest_composite_action.h"
#include "town/quests/director/story_test.h"
#include "town/story/comics_player.h"

namespace ember {
namespace {

class ComicsSteps : public StoryTest {
 public:
  ComicsSteps() { EnterTown(); }

  /// A player that only keeps and tells of events, which is all that the waiting step asks of it.
  ComicsPlayer& Player() {
    ComicsPlayer& player = Node::Create("Comics").Add<ComicsPlayer>();
    contexts().gameUI.ReplaceComicsPlayer(player);
    return player;
  }
  static std::shared_ptr<const QuestPostActionDescription> AwaitEvent(std::string name) {
    return Step<WaitForComicsEventQuestAction>(
        [&](WaitForComicsEventQuestAction& action) { action.EventName = std::move(name); });
  }
};

TEST_F(ComicsSteps, WaitForAnEventOrFindItRaisedAlready) {
  ComicsPlayer& player = Player();
  player.EventCalled.insert("doorOpens");
  EXPECT_TRUE(PlayTask({AwaitEvent("doorOpens")})->completed);

  // Raised before in other letters, it is not found, and is awaited alike in any letters.
  const auto play = PlayTask({AwaitEvent("DOOROPENS")});
  EXPECT_FALSE(play->completed);
  player.EventPush.Raise("catArrives");
  EXPECT_FALSE(play->completed);
  player.EventPush.Raise("doorOpens");
  EXPECT_TRUE(play->completed);
}

TEST_F(ComicsSteps, PlayAComicWhileAnotherStepWaitsForAPageOfIt) {
  ComicsDescription comics;
  comics.Phrases.push_back({.PhraseId = "storyHello", .LeftCharacter = "nessa", .EventOnFinish = "doorOpens"});
  comics.Phrases.push_back({.PhraseId = "storyHello", .LeftCharacter = "nessa"});
  const auto reading =
      PlayTask({Step<PlayComicsAction>([&](PlayComicsAction& action) { action.ComicsDescription = comics; })});
  const auto waiting = PlayTask({AwaitEvent("doorOpens")});

  // A tap counts once the page has come in.
  Wait(2);
  TapNode("Next");
  EXPECT_TRUE(WaitFor([&] { return waiting->completed; }, 2));
  EXPECT_FALSE(reading->completed);
  TapNode("Skip");
  EXPECT_TRUE(WaitFor([&] { return reading->completed; }, 3)) << reading->Why();
}

TEST_F(ComicsSteps, PassOverAnEmptyComicAndFailWithoutAPlayer) {
  EXPECT_TRUE(PlayTask({Step<PlayComicsAction>()})->completed);

  // The town's own player is taken away.
  if (contexts().gameUI.hasComicsPlayer()) contexts().gameUI.RemoveComicsPlayer();

  const auto play = PlayTask({Step<PlayComicsAction>(
      [](PlayComicsAction& action) { action.ComicsDescription.Phrases.push_back({.PhraseId = "storyHello"}); })});
  EXPECT_TRUE(play->failed());
  EXPECT_TRUE(PlayTask({AwaitEvent("doorOpens")})->failed());
}

}  // namespace
}  // namespace ember
