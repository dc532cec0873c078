/*
 * Plays the placeholder video from the lives popup in a running town, once closed early and once
 * left to finish, and checks that only the second run pays a life. The fixture listens for the
 * rewarded signal and keeps the placement it carried last. Both runs share one town, so the second
 * starts from what the first left behind.
 */
#include <string>

#include "economy/lives/more_lives_popup.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "social/ads/iron_source_manager.h"
#include "social/services/outside_services.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

class VideoPlaceholder : public TownTest {
 public:
  VideoPlaceholder() {
    EnterTown();
    Wait(1);
    Service<OutsideServices>().videos->Rewarded.Add(&_listener,
                                                    [this](const std::string& placement) { rewardedFor = placement; });
  }

  static int Lives() { return contexts().playerData.lives().value.Data(); }
  static PluginsEntity& Ads() { return *contexts().plugins.ironSourceAdsEntity(); }

  /// As the lives popup's video button does.
  static void AskForALife() {
    ASSERT_TRUE(contexts().plugins.ironSourceAds().value->IsVideoAvailable());
    const Ref<MoreLivesPopup> popup = MoreLivesPopup::Of(contexts());
    ASSERT_TRUE(popup);
    popup->OnWatchButtonClick();
    EXPECT_EQ(Ads().videoType().value, VideoType::Life);
  }

  std::string rewardedFor;

 private:
  Object _listener;
};

TEST_F(VideoPlaceholder, PaysWhenWatchedToItsEndAndNotWhenClosed) {
  const int lives = Lives();
  AskForALife();
  AwaitNode("VideoPlaceholderPopup/Frame/Close");
  Wait(2);
  TapNode("VideoPlaceholderPopup/Frame/Close");
  // This outlasts the playback that the second run measures, so a payment that closing failed to
  // stop would show here.
  Wait(6);
  EXPECT_EQ(Lives(), lives);
  EXPECT_FALSE(Ads().isVideoWatched());
  EXPECT_TRUE(Ads().hasVideoType()) << "a closed video leaves its purpose for the next caller";

  AskForALife();
  AwaitNode("VideoPlaceholderPopup/Frame/Close");
  // The reward has to fall between this wait and the next one, after 4 but within 6 of the popup
  // appearing.
  Wait(4);
  EXPECT_EQ(Lives(), lives) << "not before the end";
  Wait(2);
  EXPECT_EQ(Lives(), lives + 1);
  EXPECT_EQ(rewardedFor, "MoreLives_World");
  EXPECT_FALSE(Ads().hasVideoType());
  EXPECT_FALSE(contexts().IsPopupOpened("VideoPlaceholderPopup"));
}

}  // namespace
}  // namespace ember
