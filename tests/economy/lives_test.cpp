/*
 * Checks how lost lives return with time, in a running town whose clock is moved by hand. The
 * fixture sets the number of lives, skips time and reads the count and the countdown label. One
 * due moment in the player data drives all of this, so the tests also follow it through a restart,
 * a missing game clock and the reminder that is planned from it.
 */
#include "economy/lives/infinite_boosts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/widgets/ui_text.h"
#include "foundation/time/server_time.h"
#include "persistence/premium_data.h"
#include "social/services/service_journal.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

constexpr double kMinute = 60;

class Lives : public TownTest {
 public:
  Lives() { EnterTown(); }

  static int Count() { return contexts().playerData.lives().value.Data(); }
  static std::string Timer() {
    const Node* label = Scenes().FindNode("Lives/Value");
    // The label is found only while a countdown runs; with full lives there is none, and "full"
    // stands for that.
    return label ? label->Require<UiText>().text : "full";
  }

  void DropTo(int lives) {
    contexts().playerData.ReplaceLives(lives);
    Tick(2);
  }

  // Moves the clock in one jump, then runs the game for just over a second so that the cooldown
  // systems catch up. That wait is part of the elapsed time.
  void Skip(double seconds) {
    platform.clocks.Advance(seconds);
    Wait(1.1);
  }
};

TEST_F(Lives, ComeBackOneEveryTwentyMinutesUpToTheMost) {
  EXPECT_EQ(Timer(), "full");
  DropTo(4);
  // With the wait, 10:54.6 of 20:00 has passed, which leaves 9:05.4 and shows as 09:05.
  Skip(10 * kMinute + 53.5);
  EXPECT_EQ(Timer(), "09:05");
  DropTo(3);
  // This skip and its wait take 9:06.1, just more than the 9:05.4 left. A countdown begun anew at
  // the loss would still have ten minutes to go.
  Skip(9 * kMinute + 5);
  EXPECT_EQ(Count(), 4) << "losing another life does not restart the countdown";
  // Time for fifteen lives, but only one is missing.
  Skip(300 * kMinute);
  EXPECT_EQ(Count(), 5);
  EXPECT_EQ(Timer(), "full");

  // Premium raises the limit from five to eight, so the same skip now adds three to five.
  contexts().playerData.premiumData().value->PremiumActived = true;
  DropTo(5);
  Skip(300 * kMinute);
  EXPECT_EQ(Count(), 8);
}

TEST_F(Lives, ThatFellDueWhileTheGameWasClosedComeAtOnce) {
  DropTo(1);
  Quit();
  // Seventy minutes hold three whole spans of twenty, so 1 becomes 4. The ten minutes over do not
  // shorten the next countdown, which starts at a full twenty.
  platform.clocks.Advance((20 + 50) * kMinute);
  Restart();
  EnterTown();
  ASSERT_TRUE(WaitFor([] { return Count() == 4; }, 2));
  EXPECT_EQ(Scenes().FindNode("Lives/Icon/Count")->Require<UiText>().text, "4");
  Tick(2);
  const TimeSpan remaining = contexts().playerData.livesCooldown().etaTime - ServerTime::SharedInstance()->Now();
  EXPECT_NEAR(remaining.TotalSeconds(), 20 * kMinute, 5);
}

TEST_F(Lives, TheReminderIsForWhenAllAreBack) {
  DropTo(4);
  const DateTime firstIsDue = DateTime::LocalNow() + TimeSpan::FromMinutes(20);
  Skip(13 * kMinute);
  DropTo(1);
  // Writes out what the journal still holds, so that the file read next contains the reminder.
  Service<ServiceJournal>().Flush();
  const std::string journal = *platform.files.Read(Service<ServiceJournal>().Path());
  // Four lives are missing. The first keeps its due time from before the second loss, and three
  // more take 60 minutes after it.
  EXPECT_THAT(journal, testing::HasSubstr((firstIsDue + TimeSpan::FromMinutes(60)).Format("yyyy-MM-dd HH:mm")));
  EXPECT_THAT(journal, testing::Not(testing::HasSubstr("Local/notif"))) << "a text is missing";
}

TEST_F(Lives, StandStillWhileTheGameClockIsGoneAndGoOnWithTheNextOne) {
  PlayerDataContext& player = contexts().playerData;
  DropTo(3);
  InfiniteBoosts::Grant(player, RewardType::HeartInf, TimeSpan::FromMinutes(30));
  Tick(2);
  const DateTime lifeIsDue = player.livesCooldown().etaTime;
  const DateTime endlessEnds = player.infiniteLivesCooldown().etaTime;

  ServerTime::SharedInstance()->GetNode().Destroy();
  // Long enough for two lives at twenty minutes each and for the end of the half hour of endless
  // lives.
  Skip(45 * kMinute);
  Wait(3);
  EXPECT_EQ(Count(), 3) << "no life comes back without the clock";
  // The due moments stay as they were, neither moved nor cleared, and that lets the next clock
  // settle them.
  EXPECT_EQ(player.livesCooldown().etaTime, lifeIsDue);
  EXPECT_EQ(player.infiniteLivesCooldown().etaTime, endlessEnds);

  StartClock();
  Wait(1.1);
  EXPECT_EQ(Count(), 5) << "two lives fell due while the clock was gone";
  EXPECT_EQ(player.infiniteLivesCooldown().etaTime, InfiniteCooldown::DataConst);
}

}  // namespace
}  // namespace ember
