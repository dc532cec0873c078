/*
 * Reports watched videos during a level and checks what the session, the lives and the coins gain
 * from them. The fixture goes from the town into a level; a test then sets a video's purpose and
 * the watched flag on the ads entity and lets two ticks pass for the systems to react. A handled
 * video leaves no purpose behind, whether it paid or not.
 */
#include "economy/videos/match3_video_watched_system.h"

#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/coins_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/popups/lose_screen.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

class LevelVideoRewards : public TownTest {
 public:
  LevelVideoRewards() {
    EnterTown();
    contexts().StartMatch3();
    AwaitNode("Gameplay/Moves");
    Wait(2);
  }

  static PluginsEntity& Ads() { return *contexts().plugins.ironSourceAdsEntity(); }
  static RunTimeData& Hub() { return *RunTimeData::SharedInstance(); }
  static int Lives() { return contexts().playerData.lives().value.Data(); }

  void Watched(VideoType type) {
    Ads().ReplaceVideoType(type);
    Ads().SetVideoWatched(true);
    Tick(2);
  }
};

TEST_F(LevelVideoRewards, PayMovesAndTheDoubledCoinsOnlyInsideALevel) {
  SessionInfo& session = *Hub().Current();
  const int moves = session.GetMovesCount();
  Watched(VideoType::Moves);
  EXPECT_EQ(session.GetMovesCount(), moves + match3::VideoWatchedSystem::AdditionalMovesAmount);
  EXPECT_FALSE(Ads().hasVideoType());
  EXPECT_FALSE(Ads().isVideoWatched());

  // The doubling pays the pool out once more: 40 in the pool means 40 more coins.
  Hub().CoinsAssistant->CoinsRewardPool = 40;
  const int coins = Contexts::Coins();
  Watched(VideoType::LevelRewardDouble);
  EXPECT_EQ(Contexts::Coins(), coins + 40);

  // A purpose that pays nothing in a level is cleared all the same, so it cannot be left over for
  // the next video.
  Watched(VideoType::OfferReward);
  EXPECT_EQ(Contexts::Coins(), coins + 40);
  EXPECT_EQ(session.GetMovesCount(), moves + match3::VideoWatchedSystem::AdditionalMovesAmount);
  EXPECT_FALSE(Ads().hasVideoType());
}

TEST_F(LevelVideoRewards, MovesAfterALossCloseTheLoseScreenAndPlayGoesOn) {
  SessionInfo& session = *Hub().Current();
  GameUIEntity& entity = contexts().FindOrCreatePopup<LoseScreen>();
  // The screen is opened by hand instead of by losing. The wait gives it time to come up before
  // its instance is read.
  entity.SetOpen(true);
  Wait(1);
  const Ref<LoseScreen> lose = entity.instance().value.As<LoseScreen>();
  ASSERT_TRUE(lose && entity.isOpen());
  const int moves = session.GetMovesCount();
  Watched(VideoType::Moves);
  EXPECT_EQ(session.GetMovesCount(), moves + match3::VideoWatchedSystem::AdditionalMovesAmount);
  EXPECT_TRUE(lose->adAlreadyWatched) << "the screen offers no second video";
  EXPECT_TRUE(lose->blockInput);
  // The screen closes over time: right after the payment its input is blocked and the level waits,
  // and a second later the popup is no longer open.
  EXPECT_EQ(session.Rule().Mode, PlayingMode::Wait);
  Wait(1);
  EXPECT_FALSE(entity.isOpen());
}

TEST_F(LevelVideoRewards, ALifeInsideALevelStartsItAgain) {
  const int lives = Lives();
  // Kept so that the last check can tell the reloaded level from this one by identity, not by its
  // contents.
  const Ref<RunTimeData> level = RunTimeData::SharedInstance();
  Watched(VideoType::Life);
  EXPECT_EQ(Lives(), lives + 1) << "above the maximum too";
  EXPECT_FALSE(Ads().hasVideoType());
  EXPECT_TRUE(contexts().IsLoading());
  Wait(2);
  AwaitNode("Gameplay/Moves");
  EXPECT_FALSE(contexts().IsLoading());
  EXPECT_NE(RunTimeData::SharedInstance(), level.Get()) << "the level is loaded again";
}

}  // namespace
}  // namespace ember
