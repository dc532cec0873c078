/*
 * Spins the wheel of fortune and checks that the sector under the pointer, the reward screen and
 * the player's holdings agree. A spin begins with a draw by weight, except for the tutorial's
 * fixed sector, then turns the wheel and pays, and the same button claims the prize before the
 * next spin. Tests that look at one prize pay it directly, without a spin. What the player holds
 * is noted before a payment, since the checks compare it with what is there afterwards.
 */
#include "economy/wheel/wheel_of_fortune.h"

#include <cmath>

#include "economy/lives/infinite_cooldown_system.h"
#include "economy/wheel/wheel_of_fortune_item.h"
#include "economy/wheel/wheel_of_fortune_reward_screen.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/localization.h"
#include "engine/core/type_name.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/time/server_time.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/premium_data.h"
#include "social/services/outside_services.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

constexpr const char* kSpin = "WheelOfFortune/Frame/Body/Video/Spin";
// A limit for WaitFor and not the expected length of a spin: a wheel that still turns after it
// fails the test.
constexpr double kLongestSpinSeconds = 30;

/// Videos that are ready and never end by themselves: the test says when one has paid.
class SilentVideos final : public RewardedVideoService {
 public:
  void Start(const std::string& /*applicationKey*/) override {}
  bool IsAvailable() const override { return true; }
  // Showing does nothing, so a click on the spin button gets no answer until a test raises the
  // watched event itself.
  void Show(const std::string& /*placement*/) override {}
  void OnPause(bool /*isPaused*/) override {}
};

class Wheel : public TownTest {
 public:
  Wheel() { EnterTown(); }

  static PlayerDataContext& Player() { return contexts().playerData; }
  static WheelOfFortuneConfig& Config() { return *contexts().assets.configurableRoot().value->WheelOfFortuneConfig; }
  static int Boosters(const char* id) { return Player().boosterData().value->GetInfo(id)->Amount.Data(); }
  static int VideoSpins() { return Player().GetIntValue(Config().GetAvailableSpinsForADsPrefsKey(), 0); }
  // Finds the accessor of the cooldown that belongs to the reward type, a pointer to a member of
  // the player's context, and calls it. DataConst marks a cooldown that was not started and reads
  // as 0 minutes, so the gain from a first grant can be worked out like any other.
  static double MinutesLeft(RewardType type) {
    const DateTime end = (Player().*InfiniteCooldownSystem::Find(type)->cooldown)().etaTime;
    if (end == InfiniteCooldown::DataConst) return 0;
    return (end - ServerTime::SharedInstance()->Now()).TotalMinutes();
  }

  /// A player who has had the first wheel already.
  static void PassTutorial(int freeSpins) {
    Player().ReplaceWheelTutorSpin(true);
    Player().ReplaceWheelFreeSpins(freeSpins);
    // Marks the first draw as used. Without this key the next draw would be limited to the first
    // two sectors.
    Player().SetIntValue(WheelOfFortune::kNotFirstWheelKey, 1);
  }

  WheelOfFortune& Open() {
    contexts().FindOrCreatePopup(WheelOfFortune::kName).SetOpen(true);
    AwaitNode("WheelOfFortune/Frame/Ribbon");
    Wait(1);
    return *contexts().GetPopup<WheelOfFortune>();
  }
  /// Taps the spin button and waits until the wheel rests.
  void SpinOnce(WheelOfFortune& wheel) {
    TapNode(kSpin);
    // A failed ASSERT ends only this helper, not the test that called it, so the checks after the
    // call still run.
    ASSERT_TRUE(wheel.IsSpinning());
    ASSERT_TRUE(WaitFor([&] { return !wheel.IsSpinning(); }, kLongestSpinSeconds));
    Wait(0.6);
  }
  // Spinning and claiming share one button; with a prize waiting, the tap claims it.
  void Claim() {
    TapNode(kSpin);
    Wait(0.5);
  }

  /// The sector whose middle is nearest the pointer at the top; a sector's content stands half a sector on from the
  /// item's own angle.
  static const WheelReward& SectorUnderThePointer(const WheelOfFortune& wheel) {
    // Adds the wheel's turn, the item's place on it and half a sector. fmod drops whole turns, and
    // the shorter way round counts: a middle at 350 degrees is min(350, 10) = 10 off the pointer,
    // one at 20 is 20 off, so the first of them is taken.
    const WheelReward* nearest = nullptr;
    float nearestOff = 360;
    for (const auto& [index, item] : wheel.items) {
      const float middle =
          wheel.wheelBase->LocalAngle() + item->GetNode().LocalAngle() + WheelOfFortuneItem::kDegreesPerSector / 2;
      const float turned = std::fmod(middle, 360.0f);
      const float off = std::min(turned, 360 - turned);
      if (off < nearestOff) {
        nearestOff = off;
        nearest = &item->reward;
      }
    }
    // Farther off than half a sector would mean that the angles do not match any sector under the
    // pointer. The wheel must have items, or there is no sector to return.
    EXPECT_LT(nearestOff, WheelOfFortuneItem::kDegreesPerSector / 2);
    return *nearest;
  }
};

/// What the player holds of what the wheel can give.
struct Holdings {
  int coins;
  int sling;
  int glove;
  int zivaver;
  int crossWithBomb;
  int riddle;
  int airplanes;

  static Holdings Now() {
    // Filled by position, so the order here must match the order of the fields.
    return {Contexts::Coins(),
            Wheel::Boosters(BoosterData::SLINGSHOT_BOOSTER),
            Wheel::Boosters(BoosterData::GLOVE_BOOSTER),
            Wheel::Boosters(BoosterData::ZIVAVER_BOOSTER),
            Wheel::Boosters(BoosterData::CROSS_WITH_BOMB_PREBOOSTER),
            Wheel::Boosters(BoosterData::RIDDLE_PREBOOSTER),
            Wheel::Boosters(BoosterData::TWO_AIRPLANES_PREBOOSTER)};
  }
  // Compares every field, so a prize that also changed some other holding is noticed.
  bool operator==(const Holdings&) const = default;
};

/// What a sector of plain prizes adds to `before`.
Holdings After(Holdings before, const WheelReward& sector) {
  // Three prizes are held under other names than the wheel gives them: RocketBomb counts as
  // crossWithBomb, Butterfly as riddle and ButterflyRockets as airplanes. `before` is a copy, so
  // the caller's own value stays as it was.
  switch (sector.type) {
    case TypeOfWheelReward::Coins:
      before.coins += sector.count;
      break;
    case TypeOfWheelReward::Slingshot:
      before.sling += sector.count;
      break;
    case TypeOfWheelReward::Glove:
      before.glove += sector.count;
      break;
    case TypeOfWheelReward::Zivaver:
      before.zivaver += sector.count;
      break;
    case TypeOfWheelReward::RocketBomb:
      before.crossWithBomb += sector.count;
      break;
    case TypeOfWheelReward::Butterfly:
      before.riddle += sector.count;
      break;
    case TypeOfWheelReward::ButterflyRockets:
      before.airplanes += sector.count;
      break;
    // Endless prizes and the jackpot have no single count to add. Failing here keeps them from
    // passing as a prize that changed nothing.
    default:
      ADD_FAILURE() << "not a plain prize";
  }
  return before;
}

TEST(WheelDraw, TakesTheFirstSectorAtWhichTheDrawHasNoWeightLeft) {
  // The third value is the weight: 1, 1 and 2, together 4. A draw of 1.5 leaves 0.5 after the
  // first sector and -0.5 after the second, which is taken. A draw of 1.0 leaves exactly 0 after
  // the first and stops there.
  const std::vector<WheelReward> sectors = {
      {TypeOfWheelReward::Coins, 10, 1}, {TypeOfWheelReward::Glove, 1, 1}, {TypeOfWheelReward::Zivaver, 1, 2}};
  const struct {
    float r;
    bool isFirstDraw;
    int taken;
  } cases[] = {
      {0, false, 0},
      {1.0f, false, 0},
      {1.5f, false, 1},
      {2.0f, false, 1},
      {2.5f, false, 2},
      {4.0f, false, 2},
      // Rounding can carry a draw past the last sector's weight: a later draw takes the last sector.
      {4.0001f, false, 2},
      {9, false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    const WheelReward* taken = WheelOfFortune::TakeByWeight(sectors, c.r, c.isFirstDraw);
    ASSERT_TRUE(taken);
    // The result points into `sectors`, so subtracting the start of the array gives its index.
    EXPECT_EQ(taken - sectors.data(), c.taken);
  }
  // A draw of 9 is far beyond the total weight of 4. The test asks only that some sector comes
  // back, not which one.
  const WheelReward* first = WheelOfFortune::TakeByWeight(sectors, 9, true);
  ASSERT_TRUE(first) << "the first draw falls back to one of its candidates";
  // With no sectors at all there is nothing to fall back to, and the result is null.
  EXPECT_FALSE(WheelOfFortune::TakeByWeight({}, 0, false));
}

TEST_F(Wheel, GivesEachKindOfPrizeEndlessOnesForTheMinutesThatTheyShow) {
  WheelOfFortune& wheel = Open();
  const struct {
    TypeOfWheelReward type;
    RewardType endless;
  } endless[] = {{TypeOfWheelReward::InfLives, RewardType::HeartInf},
                 {TypeOfWheelReward::InfRocketBomb, RewardType::CrossWithBombPreboosterInf},
                 {TypeOfWheelReward::InfButterfly, RewardType::RiddlePreboosterInf},
                 {TypeOfWheelReward::InfButterflyRockets, RewardType::TwoAirplanesInf}};
  for (const auto& c : endless) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // For an endless prize the count of 45 is a number of minutes, not of pieces.
    wheel.GiveReward({c.type, 45, 1});
    Tick(2);
    EXPECT_NEAR(MinutesLeft(c.endless), 45, 0.1);
  }

  for (const TypeOfWheelReward type :
       {TypeOfWheelReward::Coins, TypeOfWheelReward::RocketBomb, TypeOfWheelReward::Butterfly,
        TypeOfWheelReward::ButterflyRockets, TypeOfWheelReward::Slingshot, TypeOfWheelReward::Zivaver,
        TypeOfWheelReward::Glove}) {
    SCOPED_TRACE(static_cast<int>(type));
    const WheelReward sector{type, 3, 1};
    // Worked out before the payment, because Now() reads the live values.
    const Holdings expected = After(Holdings::Now(), sector);
    wheel.GiveReward(sector);
    EXPECT_EQ(Holdings::Now(), expected);
  }
}

TEST_F(Wheel, JackpotGivesItsCoinsAndExactlyOneEndlessBooster) {
  WheelOfFortune& wheel = Open();
  const WheelJackpot& jackpot = Config().GetJackpotConfig();
  constexpr RewardType kBoosters[] = {RewardType::CrossWithBombPreboosterInf, RewardType::RiddlePreboosterInf,
                                      RewardType::TwoAirplanesInf};
  int granted = 0;
  for (int draw = 0; draw < 6; ++draw) {
    const int coins = Contexts::Coins();
    // Endless time is added to what is left, so after several jackpots the minutes alone do not
    // tell which booster was granted. The growth does: one that stood at 20 minutes and now reads
    // 50 has gained 30.
    double before[3];
    for (int i = 0; i < 3; ++i) before[i] = MinutesLeft(kBoosters[i]);
    wheel.GiveReward({TypeOfWheelReward::Jackpot, 1, 1});
    Tick(2);
    EXPECT_EQ(Contexts::Coins(), coins + jackpot.Coins);
    int grown = 0;
    for (int i = 0; i < 3; ++i) {
      const double added = MinutesLeft(kBoosters[i]) - before[i];
      // Cooldowns that were not granted stay at 0 or run down a little during the ticks, so growth
      // of more than a minute means a grant. The field InfRocketBomb gives the minutes for
      // whichever of the three boosters comes up.
      if (added > 1) {
        ++grown;
        EXPECT_NEAR(added, jackpot.InfRocketBomb, 0.2);
      }
    }
    EXPECT_EQ(grown, 1);
    granted += grown;
  }
  EXPECT_EQ(granted, 6);
}

TEST_F(Wheel, AJackpotShowsItsCoinsAndTheBoosterThatCameWithThem) {
  PassTutorial(1);
  WheelOfFortune& wheel = Open();
  const int jackpot = 0;
  // Spin() is told below to stop on index 0 instead of drawing, so the configuration must really
  // have the jackpot there; otherwise the remaining checks would say nothing.
  ASSERT_EQ(Config().GetWheelRewards().at(jackpot).type, TypeOfWheelReward::Jackpot);
  const int coins = Contexts::Coins();
  wheel.Spin(jackpot);
  ASSERT_TRUE(WaitFor([&] { return !wheel.IsSpinning(); }, kLongestSpinSeconds));
  Wait(0.6);
  EXPECT_EQ(SectorUnderThePointer(wheel).type, TypeOfWheelReward::Jackpot);
  EXPECT_EQ(Contexts::Coins(), coins + Config().GetJackpotConfig().Coins);
  EXPECT_EQ(wheel.rewardScreen->rewardCount->text, fmt::format("x{}", Config().GetJackpotConfig().Coins));
  EXPECT_EQ(wheel.rewardScreen->rewardImage->sprite, contexts().SpriteManager().ById("rewardCoin"));
  ASSERT_TRUE(wheel.rewardScreen->bonus->IsActive());
  EXPECT_EQ(wheel.rewardScreen->bonusCount->text, fmt::format("+{}m", Config().GetJackpotConfig().InfRocketBomb));
  int shown = 0;
  for (const RewardType type :
       {RewardType::CrossWithBombPreboosterInf, RewardType::RiddlePreboosterInf, RewardType::TwoAirplanesInf}) {
    const SpriteRef picture = contexts().SpriteManager().ById(fmt::format("reward{}", EnumName(type)));
    // The picture tells which of the three boosters the screen presents. Exactly one has to match,
    // so a missing or unexpected picture leaves `shown` at 0 and fails below.
    if (wheel.rewardScreen->bonusImage->sprite != picture) continue;
    ++shown;
    // A booster that was not granted reads 0 minutes, so more than 25 ties the picture to the one
    // really given.
    EXPECT_GT(MinutesLeft(type), 25) << "the booster shown is the one granted";
  }
  EXPECT_EQ(shown, 1);
}

TEST_F(Wheel, TheJackpotsCaptionFollowsTheLanguage) {
  PassTutorial(1);
  // Finds the jackpot by its type and not by a fixed index. A wheel without one gives an empty
  // caption, which fails the comparison.
  const auto caption = [](WheelOfFortune& wheel) {
    for (const auto& [index, item] : wheel.items) {
      if (item->reward.type == TypeOfWheelReward::Jackpot) return item->counter->text;
    }
    return std::string();
  };
  // The language is set before each opening, and the wheel is closed in between, so the second
  // caption comes from a fresh opening.
  Service<Localization>().SetLanguage(1);
  EXPECT_EQ(caption(Open()), "Джекпот");
  TapNode("WheelOfFortune/Frame/Close");
  Wait(1);
  Service<Localization>().SetLanguage(0);
  EXPECT_EQ(caption(Open()), "Jackpot");
}

TEST_F(Wheel, FirstSpinLandsOnTheTutorialsSectorAndPaysIt) {
  // PassTutorial is left out on purpose: this path needs a player whose tutorial spin is still to
  // come and who has no first draw on record.
  Player().ReplaceWheelFreeSpins(1);
  WheelOfFortune& wheel = Open();
  EXPECT_TRUE(Scenes().FindNode("WheelOfFortune/Frame/Body/Tutor")) << "the arrow points at the button";
  EXPECT_FALSE(Scenes().FindNode("WheelOfFortune/Frame/Close")) << "the cross waits for the first spin";

  const WheelReward& tutorial = Config().GetWheelRewards().at(Config().GetTutorSpinWheelRewardIndex());
  const Holdings expected = After(Holdings::Now(), tutorial);
  SpinOnce(wheel);
  // Compares addresses and not values, because two sectors could hold the same prize.
  EXPECT_EQ(&SectorUnderThePointer(wheel), &wheel.items.at(tutorial.index)->reward);
  EXPECT_EQ(Holdings::Now(), expected) << "what the wheel shows is what it pays";
  EXPECT_EQ(wheel.rewardScreen->rewardCount->text, fmt::format("x{}", tutorial.count));
  EXPECT_TRUE(Player().wheelTutorSpin().tutorPassed);
  EXPECT_EQ(Player().wheelFreeSpins().value, 0);
  EXPECT_FALSE(Player().HasKey(WheelOfFortune::kNotFirstWheelKey)) << "the tutorial's sector is not a draw";

  EXPECT_FALSE(Scenes().FindNode("WheelOfFortune/Frame/Close")) << "nor before the prize is claimed";
  Claim();
  EXPECT_TRUE(Scenes().FindNode("WheelOfFortune/Frame/Close"));
  EXPECT_FALSE(Scenes().FindNode("WheelOfFortune/Frame/Body/Reward"));
}

TEST_F(Wheel, StopsOnTheSectorThatItPays) {
  PassTutorial(4);
  WheelOfFortune& wheel = Open();
  for (int spin = 0; spin < 4; ++spin) {
    SCOPED_TRACE(spin);
    const Holdings before = Holdings::Now();
    // Noted before the spin, since After() does not accept the jackpot. Its endless booster is
    // left to the tests above; here only the coins are compared.
    const int jackpotCoins = Contexts::Coins() + Config().GetJackpotConfig().Coins;
    SpinOnce(wheel);
    const WheelReward& shown = SectorUnderThePointer(wheel);
    if (shown.type == TypeOfWheelReward::Jackpot) {
      EXPECT_EQ(Contexts::Coins(), jackpotCoins);
    } else {
      EXPECT_EQ(Holdings::Now(), After(before, shown));
      EXPECT_EQ(wheel.rewardScreen->rewardImage->sprite, shown.icon);
    }
    Claim();
  }
  // Four free spins for four rounds: each one has to use up exactly one, or the count would not
  // end at 0.
  EXPECT_EQ(Player().wheelFreeSpins().value, 0);
}

TEST_F(Wheel, FirstDrawComesFromTheFirstTwoSectors) {
  WheelOfFortune& wheel = Open();
  // The draw is random, so it is repeated twelve times. Removing the key makes each round a first
  // draw again, and each draw has to set it anew.
  for (int player = 0; player < 12; ++player) {
    Player().RemoveKey(WheelOfFortune::kNotFirstWheelKey);
    const std::optional<WheelReward> first = wheel.GenerateReward();
    ASSERT_TRUE(first);
    EXPECT_LT(first->index, 2);
    EXPECT_TRUE(Player().HasKey(WheelOfFortune::kNotFirstWheelKey));
  }
}

TEST_F(Wheel, PremiumSpinsTheVideoSpinsWithoutVideosAndThenEndsTheCycle) {
  Contexts::SetMatch3Level(7);
  PassTutorial(0);
  Player().SetIntValue(Config().GetAvailableSpinsForADsPrefsKey(), 3);
  Player().premiumData().value->PremiumActived = true;
  // Any value but 0 would do: it makes the reset at the end of the cycle visible.
  Player().ReplaceWheelGamesCounter(5);
  WheelOfFortune& wheel = Open();
  for (int spin = 0; spin < 3; ++spin) {
    SCOPED_TRACE(spin);
    // There are no free spins, only three video spins, yet premium makes the button offer them as
    // free.
    ASSERT_EQ(wheel.currentButtonState, SpinButtonStates::FreeSpin);
    SpinOnce(wheel);
    // The third prize stays unclaimed for now, so that the checks below see the cycle end with the
    // spin itself. Claiming it afterwards closes the wheel.
    if (spin < 2) Claim();
  }
  EXPECT_EQ(Player().wheelGamesCounter().value, 0);
  EXPECT_TRUE(Player().wheelCompletedClaim().completed);
  // The spin took a few seconds of the pause.
  EXPECT_NEAR((Player().wheelAfterClaimCooldown().etaTime - ServerTime::SharedInstance()->Now()).TotalMinutes(),
              Config().GetRepeatCooldownInMinutes(), 0.5)
      << "the cycle's pause begins";
  EXPECT_EQ(VideoSpins(), Config().GetAvailableSpinsForADs()) << "and the next cycle's spins wait for its end";

  Claim();
  Wait(1);
  EXPECT_FALSE(Scenes().FindNode("WheelOfFortune/Frame")) << "nothing is left to spin";
}

TEST_F(Wheel, VideoSpinPaysOnlyWhenTheVideoWasWatched) {
  // Replaces the service before the wheel opens, so that no video can report by itself that it was
  // watched.
  Service<OutsideServices>().videos = std::make_unique<SilentVideos>();
  Contexts::SetMatch3Level(7);
  PassTutorial(0);
  Player().SetIntValue(Config().GetAvailableSpinsForADsPrefsKey(), 2);
  WheelOfFortune& wheel = Open();
  ASSERT_EQ(wheel.currentButtonState, SpinButtonStates::ADSpin);
  // No watched event follows this first click, so the wheel must stay still and both video spins
  // must remain.
  wheel.OnSpinButtonClick();
  Wait(1);
  EXPECT_FALSE(wheel.IsSpinning()) << "a video that is closed pays nothing";
  EXPECT_EQ(VideoSpins(), 2);

  // The video plays in a popup of its own over the wheel, which stays as it is beneath and spins when it has paid.
  wheel.OnSpinButtonClick();
  contexts().FindOrCreatePopup("MoreLivesPopup").SetOpen(true);
  Wait(1);
  // Stands for the video that has paid. Only now is a video spin used up, 2 - 1 = 1, and the wheel
  // turns although another popup covers it.
  WheelOfFortune::OnRewardedVideoWatched->Raise();
  EXPECT_TRUE(wheel.IsSpinning());
  EXPECT_EQ(VideoSpins(), 1);
  ASSERT_TRUE(WaitFor([&] { return !wheel.IsSpinning(); }, kLongestSpinSeconds));
  EXPECT_TRUE(wheel.rewardScreen->GetNode().IsActive());
  TapNode("MoreLivesPopup/Frame/Close");
  Wait(1);
  Claim();
  // One video spin is left after the claim, so the button offers a video again.
  EXPECT_EQ(wheel.currentButtonState, SpinButtonStates::ADSpin);
}

}  // namespace
}  // namespace ember
