/*
 * Plays video showings by hand against IronSourceManager and checks the watched flag, the
 * availability answers and the log, then checks what the offer's widgets show in each situation.
 * The fixture puts a fake service into OutsideServices and a manager into the plugins context. A
 * test then raises the service's signals itself and reads the outcome from the ads entity and the
 * collected log lines.
 */
#include <memory>
#include <string>
#include <vector>

#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/run_local.h"
#include "engine/scene/scene.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/game_config_manager.h"
#include "persistence/premium_data.h"
#include "social/ads/block_ad_button.h"
#include "social/ads/block_ad_neutral.h"
#include "social/ads/iron_source_manager.h"
#include "social/services/outside_services.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

/// A video service whose showings the test plays out by hand.
class FakeVideos final : public RewardedVideoService {
 public:
  void Start(const std::string& applicationKey) override { startedWith = applicationKey; }
  bool IsAvailable() const override { return available; }
  // Only notes the placement. No signal follows by itself, so the test decides whether a showing
  // fails, closes or pays.
  void Show(const std::string& placement) override { shown.push_back(placement); }
  void OnPause(bool isPaused) override { pauses.push_back(isPaused); }

  std::string startedWith;
  bool available = true;
  std::vector<std::string> shown;
  std::vector<bool> pauses;
};

class RewardedVideos : public GameTest {
 public:
  RewardedVideos() {
    auto fake = std::make_unique<FakeVideos>();
    // The service takes over ownership on the next line, so this plain pointer is good only as
    // long as the service holds the fake.
    videos = fake.get();
    Service<OutsideServices>().videos = std::move(fake);
    // `_listener` serves as the key under which the destructor takes this callback off again.
    EngineLog::Written().Add(&_listener, [this](const LogLine& line) { lines.push_back(line.text); });
    PluginsContext& plugins = contexts().plugins;
    // Made after the fake is installed, so a service looked up during construction is already the
    // fake one.
    plugins.ReplaceIronSourceAds(std::make_shared<IronSourceManager>(contexts(), config));
    ads = plugins.ironSourceAdsEntity();
  }
  // The callback holds `this`, so a line logged after the fixture is gone would otherwise write
  // into a dead object.
  ~RewardedVideos() override { EngineLog::Written().RemoveAll(&_listener); }

  IronSourceManager& Manager() { return *contexts().plugins.ironSourceAds().value; }
  // Compares whole lines, so the expected text must match to the letter.
  bool Logged(const std::string& text) const { return std::ranges::find(lines, text) != lines.end(); }

  GameConfigManager config;
  FakeVideos* videos = nullptr;
  Ref<PluginsEntity> ads;
  std::vector<std::string> lines;

 private:
  Object _listener;
};

TEST_F(RewardedVideos, FlagTheVideoThatPaidAndNothingForOneThatFailed) {
  Manager().ShowRewardedVideo("Lose_screen");
  EXPECT_EQ(videos->shown, std::vector<std::string>{"Lose_screen"});
  EXPECT_TRUE(Logged("ADS ShowRewardedVideo for Lose_screen"));
  // Set after the showing has begun, to see that a failure does not clear it.
  ads->ReplaceVideoType(VideoType::Moves);

  videos->ShowFailed.Raise(520, "no fill");
  EXPECT_FALSE(ads->isVideoWatched());
  EXPECT_EQ(ads->videoType().value, VideoType::Moves) << "a failed showing leaves the purpose for the next caller";
  EXPECT_TRUE(Logged("ADS Callback RewardedVideoAdShowFailedEvent. Code: 520 + Desc: no fill"));
  EXPECT_TRUE(Logged("IS ADS AVAILABLE: true"));

  // Closing alone pays nothing: the flag stays false until Rewarded is raised.
  videos->Closed.Raise();
  EXPECT_FALSE(ads->isVideoWatched());

  videos->Rewarded.Raise("Lose_screen");
  EXPECT_TRUE(ads->isVideoWatched());
  EXPECT_TRUE(Logged("ADS Callback RewardedVideoAdRewardedEvent"));
}

TEST_F(RewardedVideos, AskTheServiceWhetherOneIsReady) {
  EXPECT_TRUE(Manager().IsVideoAvailable());
  // The manager's answer follows the service from one call to the next, without a signal in
  // between.
  videos->available = false;
  EXPECT_FALSE(Manager().IsVideoAvailable());
  videos->AvailabilityChanged.Raise(false);
  EXPECT_TRUE(Logged("ADS Callback RewardedVideoAvailabilityChangedEvent: false"));

  // This destroys the fake, so `videos` must not be used from here on. Without a service the
  // manager answers false, and a request to show has only to return without a crash.
  Service<OutsideServices>().videos.reset();
  EXPECT_FALSE(Manager().IsVideoAvailable());
  Manager().ShowRewardedVideo("Win_screen");
}

TEST_F(RewardedVideos, ExplainWhyNoneCanBeWatched) {
  // Only the network changes between the two checks, so it alone picks the text.
  platform.device.isNetworkReachable = false;
  EXPECT_EQ(BlockADNeutral::TextKey(), "network_problem_body");
  platform.device.isNetworkReachable = true;
  EXPECT_EQ(BlockADNeutral::TextKey(), "ads_not_available");
}

/// Whether the real button or the stand-in shows, for the player's level and premium, a video ready or not, the
/// network, and the switches of a screen that has no use for the offer.
TEST_F(RewardedVideos, GuardedButtonsShowOnlyWhatThePlayerCanWatch) {
  // The guard's label starts without a text, so finding "+1 move" there at the end shows that it
  // came from the button's label.
  Scene& scene = LoadSceneText(R"({"nodes": [{"name": "Offer",
      "behaviours": {"BlockAdButton": {"activeButton": "Button", "guardObject": "Guard",
                                       "textReference": "Button/Label", "currentText": "Guard/Label"}},
      "children": [{"name": "Button", "children": [{"name": "Label", "behaviours": {"UiText": {"text": "+1 move"}}}]},
                   {"name": "Guard", "children": [{"name": "Label", "behaviours": {"UiText": {}}}]}]}]})");
  BlockAdButton& guard = scene.Find("Offer")->Require<BlockAdButton>();
  Node& button = *scene.Find("Offer/Button");
  Node& stand = *scene.Find("Offer/Guard");
  auto premium = std::make_shared<PremiumData>();
  contexts().playerData.ReplacePremiumData(premium);

  struct Case {
    int level;
    bool isPremium;
    bool isReady;
    bool isOnline;
    bool isFunctional;
    bool isEnabled;
    bool showsButton;
    bool showsStand;
  };
  for (const Case& each : std::vector<Case>{
           {6, false, true, true, true, true, false, false},
           {7, true, true, true, true, true, false, false},
           {7, false, true, true, true, true, true, false},
           {7, false, true, false, true, true, false, true},
           {7, false, false, true, true, true, false, true},
           {7, false, true, true, false, false, false, false},
           {6, true, false, false, false, true, true, false},
       }) {
    SCOPED_TRACE(::testing::Message() << "level " << each.level << (each.isPremium ? ", premium" : "")
                                      << (each.isReady ? ", ready" : "") << (each.isOnline ? ", online" : "")
                                      << (each.isFunctional ? ", on" : ", off") << (each.isEnabled ? ", enabled" : ""));
    // Each row sets all six inputs, because the guard and the services carry their state over from
    // the row before.
    Contexts::SetMatch3Level(each.level);
    premium->PremiumActived = each.isPremium;
    videos->available = each.isReady;
    platform.device.isNetworkReachable = each.isOnline;
    guard.IsActiveFuncional = each.isFunctional;
    guard.ActiveButtonEnabled = each.isEnabled;
    guard.UpdateCommon();
    EXPECT_EQ(button.IsActiveSelf(), each.showsButton);
    EXPECT_EQ(stand.IsActiveSelf(), each.showsStand);
  }
  EXPECT_EQ(stand.Find("Label")->Require<UiText>().text, "+1 move") << "the stand-in says what the offer says";

  // In a scene of another name the guard leaves both as they are.
  Contexts::SetMatch3Level(7);
  premium->PremiumActived = false;
  videos->available = false;
  platform.device.isNetworkReachable = true;
  guard.IsActiveFuncional = true;
  guard.SpecialSceneButtonActive = "Match3";
  guard.UpdateCommon();
  EXPECT_TRUE(button.IsActiveSelf());
  EXPECT_FALSE(stand.IsActiveSelf());
  guard.SpecialSceneButtonActive = scene.Name();
  guard.UpdateCommon();
  EXPECT_FALSE(button.IsActiveSelf());
  EXPECT_TRUE(stand.IsActiveSelf());
}

}  // namespace
}  // namespace ember
