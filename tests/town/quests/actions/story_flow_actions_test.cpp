/*
 * Plays the steps that pace the story, such as timers, the start of a level, video offers, balance
 * resets and text fades, and checks how long they hold the chain and what they change.
 * StoryFlowSteps only enters the town. MessageSteps adds an overlay with two short timelines and
 * stores it in the resource root, where the fade steps look for it. The last test empties that
 * slot to show that a fade without an overlay fails its task.
 */
#include "town/quests/actions/story_flow_actions.h"

#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/scene/node.h"
#include "engine/widgets/ui_text.h"
#include "foundation/roots/resource_root.h"
#include "foundation/text/localization_wrapper.h"
#include "town/quests/actions/ads_show_action.h"
#include "town/quests/actions/fade_actions.h"
#include "town/quests/actions/timer_action.h"
#include "town/quests/director/story_test.h"
#include "town/quests/message_view_fade_view.h"

namespace ember {
namespace {

class StoryFlowSteps : public StoryTest {
 public:
  StoryFlowSteps() { EnterTown(); }
};

TEST_F(StoryFlowSteps, PauseForTheirDuration) {
  // The duration is in milliseconds while Wait counts seconds, so 1500 must end between 1.45 and
  // 1.55.
  const auto play = PlayTask({Step<TimerAction>([](TimerAction& timer) { timer.duration = 1500; })});
  Wait(1.45);
  EXPECT_FALSE(play->completed);
  Wait(0.1);
  EXPECT_TRUE(play->completed);
}

TEST_F(StoryFlowSteps, StartTheLevelAndSayThatTheStoryDidIt) {
  *StartMatchThreeAsyncDirectorFactory::StartMatch3 = false;
  const auto play = PlayTask({Step<StartMatchThreeAction>()});
  EXPECT_TRUE(play->completed);
  EXPECT_TRUE(*StartMatchThreeAsyncDirectorFactory::StartMatch3);
  // The step completes while loading is still under way. AwaitArrival then sees the load through,
  // so that the test does not end in the middle of it.
  EXPECT_TRUE(contexts().IsLoading());
  AwaitArrival();
}

TEST_F(StoryFlowSteps, OfferNoVideoWhenNoneIsReady) {
  PluginsContext& plugins = contexts().plugins;
  const auto play = PlayTask({Step<AdsShowAction>()});
  // Without a video the step still holds the chain for about half a second, ending between 0.45
  // and 0.55, and it does not fail.
  Wait(0.45);
  EXPECT_FALSE(play->completed);
  Wait(0.1);
  EXPECT_TRUE(play->completed);
  EXPECT_FALSE(plugins.ironSourceAdsEntity() && plugins.ironSourceAdsEntity()->hasVideoType());
}

TEST_F(StoryFlowSteps, PutTheStartBalanceInPlaceOfThePlayers) {
  // The amounts differ from the start balance, so reading exactly 500 and 5 shows that they are
  // replaced and not added to: adding would give 512 and 6.
  Contexts::SetCoins(12);
  contexts().playerData.ReplaceLives(1);
  PlayTask({Step<ApplyRemoteBalanceAction>()});
  EXPECT_EQ(Contexts::Coins(), 500);
  EXPECT_EQ(contexts().playerData.lives().value, 5);
}

class MessageSteps : public StoryFlowSteps {
 public:
  MessageSteps() {
    AddResource("timelines/test/fade_in.json",
                R"({"$type": "TimelineAsset", "tracks": {"scale": [[0, 1], [0.5, 1]]}})");
    AddResource("timelines/test/fade_out.json",
                R"({"$type": "TimelineAsset", "tracks": {"scale": [[0, 1], [0.5, 1]]}})");
    Node& root = Node::Create("Message");
    overlay = &root.Add<MessageViewFadeView>();
    overlay->Text = Node::Create("Text", &root).Add<UiText>();
    overlay->FadeInTimeline = Node::Create("In", &root).Add<TimelineDirector>();
    overlay->FadeInTimeline->SetTimeline(AssetRef<TimelineAsset>("timelines/test/fade_in"));
    overlay->FadeOutTimeline = Node::Create("Out", &root).Add<TimelineDirector>();
    overlay->FadeOutTimeline->SetTimeline(AssetRef<TimelineAsset>("timelines/test/fade_out"));
    // The text starts hidden, so a shown text must be the work of a step. The fade-out test has to
    // switch it on by itself first.
    overlay->Text->GetNode().SetActive(false);
    contexts().Localization()->AddKey("storyDawn", "Morning comes to the bay");
    contexts().assets.resourceRoot().value->MessageViewFadeView = *overlay;
  }

  bool IsShown() const { return overlay->Text->GetNode().IsActive(); }

  MessageViewFadeView* overlay = nullptr;
};

TEST_F(MessageSteps, FadeTheTextInAfterAPauseAndLingerBeforeGoingOn) {
  const auto play = PlayTask({Step<FadeInAction>([](FadeInAction& fade) {
    fade.Message = "storyDawn";
    fade.DelayBefore = 1;
    fade.DelayTime = 2;
  })});
  // The text is active and filled in from the start of the step, before the pause of DelayBefore
  // has passed.
  EXPECT_TRUE(IsShown());
  EXPECT_EQ(overlay->Text->text, "Morning comes to the bay");
  Wait(1.1);
  EXPECT_TRUE(overlay->FadeInTimeline->IsPlaying());
  // Pause, fade and lingering add up to 1 + 0.5 + 2 = 3.5 seconds. The step is unfinished at 3.4
  // and complete at 3.6.
  Wait(2.3);
  EXPECT_FALSE(play->completed);
  Wait(0.2);
  EXPECT_TRUE(play->completed);

  // A key without a translation empties the text. It neither shows the key nor leaves the earlier
  // message standing.
  PlayTask({Step<FadeInAction>([](FadeInAction& fade) { fade.Message = "noSuchText"; })});
  EXPECT_EQ(overlay->Text->text, "");
}

TEST_F(MessageSteps, HideTheTextWhenTheFadeOutEndsOrIsGivenUp) {
  overlay->Text->GetNode().SetActive(true);
  const auto play = PlayTask({Step<FadeOutAction>()});
  Wait(0.3);
  EXPECT_TRUE(IsShown());
  Wait(0.3);
  EXPECT_TRUE(play->completed);
  EXPECT_FALSE(IsShown());

  overlay->Text->GetNode().SetActive(true);
  // Disposing of the subscription before the half-second timeline has run must hide the text too,
  // or a cancelled task would leave it on the screen.
  PlayTask({Step<FadeOutAction>()})->subscription.Dispose();
  EXPECT_FALSE(IsShown());
}

TEST_F(StoryFlowSteps, FailWithoutAMessageOverlay) {
  contexts().assets.resourceRoot().value->MessageViewFadeView = nullptr;
  EXPECT_TRUE(PlayTask({Step<FadeOutAction>()})->failed());
}

}  // namespace
}  // namespace ember
