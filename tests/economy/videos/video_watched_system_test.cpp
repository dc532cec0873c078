/*
 * Reports watched videos in the town and checks that each purpose pays its own reward, once. Some
 * purposes raise an event or set a flag at once, others open a window whose reward comes only with
 * the claim. The fixture counts the events, and a test sets the purpose and the watched flag on
 * the ads entity, then ticks so that the systems can react. The same windows also serve the gift
 * for a linked social account, which is requested through an entity instead of a video.
 */
#include "economy/videos/video_watched_system.h"

#include <algorithm>
#include <functional>
#include <locale>
#include <string>

#include "economy/daily_bonus/daily_bonus_claim_popup.h"
#include "economy/videos/video_rewards.h"
#include "economy/wheel/wheel_of_fortune.h"
#include "economy/windows/reward_windows.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/strings.h"
#include "engine/widgets/ui_text.h"
#include "foundation/time/server_time.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/boosters/match3_sync_helper.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

/// While it lives, streams and everything else that follows the culture write numbers as "29.000.000,5".
class CommaDecimalCulture final {
 public:
  // The new std::locale takes ownership of the facet, which is why nothing deletes it here.
  // std::locale::global returns the locale that it replaces, so a single call installs the new one
  // and keeps the old one for the destructor.
  CommaDecimalCulture() : _previous(std::locale::global(std::locale(std::locale::classic(), new Punctuation))) {}
  ~CommaDecimalCulture() { std::locale::global(_previous); }
  CommaDecimalCulture(const CommaDecimalCulture&) = delete;
  CommaDecimalCulture& operator=(const CommaDecimalCulture&) = delete;

 private:
  struct Punctuation final : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // One character with the value 3, not the digit: it asks for groups of three digits, repeated
    // to the left.
    std::string do_grouping() const override { return "\3"; }
  };

  std::locale _previous;
};

class VideoRewardsPaid : public TownTest {
 public:
  VideoRewardsPaid() {
    EnterTown();
    Wait(1);
    // Both events are reached through the class and not through a window, so neither the wheel nor
    // the daily bonus has to be open for the counts to rise.
    WheelOfFortune::OnRewardedVideoWatched->Add(&_listener, [this] { ++spins; });
    DailyBonusClaimPopup::DailyDoubledEvent->Add(&_listener, [this] { ++doublings; });
  }

  static PluginsEntity& Ads() { return *contexts().plugins.ironSourceAdsEntity(); }
  static int Lives() { return contexts().playerData.lives().value.Data(); }
  // HasPopup is asked first, so that the state of a popup that does not exist is not queried.
  static bool IsOpen(std::string_view popup) { return contexts().HasPopup(popup) && contexts().IsPopupOpened(popup); }

  /// As the ads layer reports a video that paid.
  void Watched(VideoType type) {
    Ads().ReplaceVideoType(type);
    Ads().SetVideoWatched(true);
    Tick(2);
  }

  void CloseAll() {
    // A reward window left open by one case would be taken for the result of the next, so the loop
    // closes both kinds.
    for (const char* popup : {"RewardWindow", "RewardADSQuestWindow"}) {
      if (IsOpen(popup)) contexts().FindOrCreatePopup(popup).SetClose(true);
    }
    Wait(1);
  }

  int spins = 0;
  int doublings = 0;

 private:
  Object _listener;
};

/// What each purpose pays in the town: the videos of a level pay nothing here.
TEST_F(VideoRewardsPaid, EachPurposeInTheTownPaysItsOwnRewardOnce) {
  // A null window means that neither reward window may open. Rows with nothing but zeros, null and
  // false still matter: their purpose must be cleared without paying.
  const struct {
    VideoType type;
    int lives;
    int spins;
    int doublings;
    const char* window;
    bool x2;
    bool oneMore;
  } cases[] = {
      {VideoType::GetBooster, 0, 0, 0, "RewardWindow", false, false},
      {VideoType::Life, 1, 0, 0, nullptr, false, false},
      {VideoType::Moves, 0, 0, 0, nullptr, false, false},
      {VideoType::FreeSpin, 0, 1, 0, nullptr, false, false},
      {VideoType::OfferReward, 0, 0, 0, nullptr, false, false},
      {VideoType::DailyDouble, 0, 0, 1, nullptr, false, false},
      {VideoType::LevelRewardDouble, 0, 0, 0, nullptr, false, false},
      {VideoType::QuestAds, 0, 0, 0, "RewardADSQuestWindow", false, false},
      {VideoType::AdvancePerLevel, 0, 0, 0, nullptr, true, false},
      {VideoType::OneMoreMove, 0, 0, 0, nullptr, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Cleared for each case, so that a flag set by an earlier row cannot show up in this one.
    // Lives and coins are not reset but compared with their values before the video, since a life
    // paid in one row stays for the following ones.
    Match3SyncHelper::SetLevelX2AdWatched(false);
    Match3SyncHelper::SetOneMoreAdWatched(false);
    const int lives = Lives();
    const int coins = Contexts::Coins();
    spins = doublings = 0;

    Watched(c.type);
    Wait(1);
    EXPECT_FALSE(Ads().hasVideoType());
    EXPECT_FALSE(Ads().isVideoWatched());
    EXPECT_EQ(Lives() - lives, c.lives) << "a life above the maximum too";
    EXPECT_EQ(Contexts::Coins(), coins) << "coins come only with a claim";
    EXPECT_EQ(spins, c.spins);
    EXPECT_EQ(doublings, c.doublings);
    EXPECT_EQ(Match3SyncHelper::IsLevelX2AdWatched(), c.x2);
    EXPECT_EQ(Match3SyncHelper::IsOneMoreAdWatched(), c.oneMore);
    for (const char* window : {"RewardWindow", "RewardADSQuestWindow"}) {
      // The null check has to come first, because a std::string_view must not be built from a null
      // pointer. The view also makes this a comparison of text and not of addresses.
      EXPECT_EQ(IsOpen(window), c.window && std::string_view(window) == c.window) << window;
    }

    // The same news again, without a purpose, pays nothing more.
    Ads().SetVideoWatched(true);
    Tick(2);
    EXPECT_EQ(Lives() - lives, c.lives);
    EXPECT_EQ(spins, c.spins);
    // Lowered by hand, so that the next case starts from the same state as the first.
    Ads().SetVideoWatched(false);
    CloseAll();
  }
}

TEST_F(VideoRewardsPaid, TheBoosterVideoLendsOneOfTheThreeLevelBoosters) {
  Watched(VideoType::GetBooster);
  Wait(1);
  const Ref<RewardWindow> window = contexts().GetPopup<RewardWindow>();
  ASSERT_TRUE(window && window->HasRewards());
  BoosterData& boosters = *contexts().playerData.boosterData().value;
  EXPECT_FALSE(boosters.TemporaryBooster) << "nothing before the claim";
  window->GetReward();
  ASSERT_TRUE(boosters.TemporaryBooster);
  // Which of the three is lent is left open; only the amount of 1 is fixed. The claim then leads
  // straight into a level, hence the wait for its moves counter.
  const std::string lent = boosters.TemporaryBooster->Id;
  EXPECT_TRUE(lent == BoosterData::SLINGSHOT_BOOSTER || lent == BoosterData::ZIVAVER_BOOSTER ||
              lent == BoosterData::GLOVE_BOOSTER)
      << lent;
  EXPECT_EQ(boosters.TemporaryBooster->Amount.Data(), 1);
  AwaitNode("Gameplay/Moves");
}

/// The moment is read back by the quest window whatever the player's culture, so it is written the same in all.
TEST_F(VideoRewardsPaid, TheQuestVideoCountsItselfWithTheMinutesWrittenPlainly) {
  // Starting from 2 shows that the video adds to the count, giving 3, instead of setting it to 1.
  Prefs().SetInt(VideoRewards::kWatchTimesKey, 2);
  {
    // Only the payment and the formatting run under this culture, where a stream would write
    // 29.000.000,5. The scope ends before the stored text is parsed, so the parsing itself is not
    // affected by it.
    const CommaDecimalCulture culture;
    Watched(VideoType::QuestAds);
    EXPECT_EQ(VideoRewards::MinutesText(29'000'000.5), "29000000.5");
  }
  EXPECT_EQ(Prefs().GetInt(VideoRewards::kWatchTimesKey), 3);
  const std::optional<double> minutes = ParseNumber<double>(Prefs().GetAsText(VideoRewards::kLastVideoKey));
  ASSERT_TRUE(minutes) << Prefs().GetAsText(VideoRewards::kLastVideoKey);
  // Minutes since the epoch, as the video stored them. The tolerance of one minute covers the time
  // that passes between the payment and this line.
  const double now = (ServerTime::SharedInstance()->Now() - ServerTime::Epoch).TotalMinutes();
  EXPECT_NEAR(*minutes, now, 1);
}

TEST_F(VideoRewardsPaid, ASocialAccountLinkedToANewProfileBringsFiveHundredCoinsAtTheClaim) {
  PlayerDataContext& player = contexts().playerData;
  const int coins = Contexts::Coins();
  // The request is an entity of its own. Handling it removes it, so the group below is empty, and
  // leaves a flag on the player that the gift was offered.
  player.CreateEntity().SetOpenFacebookLoginReward(true);
  Tick(2);
  EXPECT_TRUE(player.isFacebookLoginReward()) << "the gift is not offered again";
  EXPECT_EQ(player.Group(PlayerDataMatcher::AllOf(PlayerDataMatcher::OpenFacebookLoginReward())).Count(), 0);
  ASSERT_TRUE(IsOpen("RewardWindow"));
  const Ref<RewardWindow> window = contexts().GetPopup<RewardWindow>();
  const std::vector<UiText*> texts = window->GetNode().GetAllInChildren<UiText>();
  EXPECT_TRUE(std::ranges::any_of(texts, [](const UiText* text) { return text->text == "Welcome, friend!"; }));
  EXPECT_EQ(Contexts::Coins(), coins) << "nothing before the claim";
  window->GetReward();
  // The balance is compared only after a pause, which gives the 500 coins time to be added once
  // the claim is made.
  Wait(4);
  EXPECT_EQ(Contexts::Coins(), coins + 500);
}

}  // namespace
}  // namespace ember
