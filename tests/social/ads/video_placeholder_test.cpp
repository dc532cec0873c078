#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "social/ads/iron_source_manager.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

class VideoPlaceholder : public TownTest {
 public:
  VideoPlaceholder() {
    EnterTown();
    Wait(1);
  }

  static int Lives() { return contexts().playerData.lives().value.Data(); }
  static PluginsEntity& Ads() { return *contexts().plugins.ironSourceAdsEntity(); }

  static void AskForALife() {
    IronSourceManager& manager = *contexts().plugins.ironSourceAds().value;
    ASSERT_TRUE(manager.IsVideoAvailable());
    manager.ShowRewardedVideo("MoreLives_World");
    Ads().ReplaceVideoType(VideoType::Life);
  }
};

TEST_F(VideoPlaceholder, PaysWhenWatchedToItsEndAndNotWhenClosed) {
  const int lives = Lives();
  AskForALife();
  AwaitNode("VideoPlaceholderPopup/Frame/Close");
  Wait(2);
  TapNode("VideoPlaceholderPopup/Frame/Close");
  Wait(6);
  EXPECT_EQ(Lives(), lives);
  EXPECT_FALSE(Ads().isVideoWatched());
  EXPECT_TRUE(Ads().hasVideoType()) << "a closed video leaves its purpose for the next caller";

  AskForALife();
  AwaitNode("VideoPlaceholderPopup/Frame/Close");
  Wait(4);
  EXPECT_EQ(Lives(), lives) << "not before the end";
  Wait(2);
  EXPECT_EQ(Lives(), lives + 1);
  EXPECT_FALSE(Ads().hasVideoType());
  EXPECT_FALSE(contexts().IsPopupOpened("VideoPlaceholderPopup"));
}

}  // namespace
}  // namespace ember
