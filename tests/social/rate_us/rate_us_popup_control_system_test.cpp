/*
 * Drives the rating popup through a running town: the fixture enters the town, and the tests
 * change the level in the player data, let time pass and look at whether the popup has opened. The
 * town's own loop does the opening, so each check needs the waits in `SetLevel` before it. What is
 * remembered lives in two places: the mark given is in the player data and outlasts `Restart`,
 * while the once-per-visit rule ends with the town's loop.
 */
#include "social/rate_us/rate_us_popup_control_system.h"

#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/widgets/ui_text.h"
#include "social/rate_us/rate_us_popup.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

class RateUs : public TownTest {
 public:
  RateUs() { Enter(); }

  void Enter() {
    EnterTown();
    Wait(1);
  }

  /// As a won level does; the windows that a new level or a new run may bring are closed.
  void SetLevel(int level) {
    contexts().playerData.ReplaceCurrentMatch3Level(level);
    Tick(2);
    for (const char* popup : {"QuestWindow", "DailyBonusPopup"}) {
      // Asked in this order so that a window which never came up is not created just to be closed.
      // An open one has to go, since the rating popup never comes over another.
      if (contexts().HasPopup(popup) && contexts().IsPopupOpened(popup)) {
        contexts().FindOrCreatePopup(popup).SetClose(true);
      }
    }
    Wait(1.5);
  }
  static bool IsOpen() { return contexts().IsPopupOpened("RateUsPopup"); }
  static RateUsPopup& Popup() { return *contexts().GetPopup<RateUsPopup>(); }
  static int Rated() { return contexts().playerData.GetIntValue(RateUsPopup::kRatedKey); }
};

TEST_F(RateUs, AsksOnceWhenANewLevelOfSevenOrMoreComes) {
  // Level 6 comes twice: below seven neither a new level nor a repeated one opens the popup, and 7
  // is the first that does.
  const struct {
    int level;
    bool opens;
  } steps[] = {{5, false}, {6, false}, {6, false}, {7, true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.level);
    SetLevel(step.level);
    EXPECT_EQ(IsOpen(), step.opens);
  }
  AwaitNode("RateUsPopup/Frame/Close");
  EXPECT_TRUE(Popup().IsFingerMoving());
  TapNode("RateUsPopup/Frame/Close");
  Wait(1);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Rated(), 0) << "closed without a mark";
  EXPECT_TRUE(contexts().playerData.hasRateUsNextOpen());

  SetLevel(8);
  EXPECT_FALSE(IsOpen()) << "once while the town's loop lives";
}

TEST_F(RateUs, WaitsForAQuietMomentAndNeverComesOverAnotherPopup) {
  contexts().FindOrCreatePopup("MoreLivesPopup").SetOpen(true);
  Wait(1);
  SetLevel(9);
  Wait(2);
  EXPECT_FALSE(IsOpen());
  // No level is set after this, so the ask for level 9 must have stayed pending and come up by
  // itself.
  contexts().FindOrCreatePopup("MoreLivesPopup").SetClose(true);
  Wait(2);
  EXPECT_TRUE(IsOpen());
}

TEST_F(RateUs, AStoryTaskPutsItOffAndTheSameLevelAsksAgainAfterwards) {
  QuestsEntity& director = *contexts().quests.questDirectorEntity();
  // A task that the story plays already, so that nothing else takes it up.
  QuestsEntity& task = contexts().quests.CreateEntity();
  director.ReplaceActiveSubscription(Disposable());
  director.ReplaceScheduledTasks({&task});
  // Compared below to show that a postponed ask leaves the level unseen. Otherwise the second
  // `SetLevel(9)` would be no new level and could not open the popup.
  const int before = Popup().lastLevel;
  SetLevel(9);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Popup().lastLevel, before) << "the level is not taken as seen";

  director.ReplaceScheduledTasks({});
  director.RemoveActiveSubscription();
  SetLevel(9);
  EXPECT_TRUE(IsOpen());
}

TEST_F(RateUs, AHighMarkOpensTheStoreAndALowOneThanksInThePopup) {
  const struct {
    int mark;
    bool staysOpen;
    std::size_t addresses;
  } marks[] = {{3, true, 0}, {4, false, 1}};
  // Below the daily bonus's level, which would open at the start of each run.
  int level = 7;
  for (const auto& c : marks) {
    SCOPED_TRACE(c.mark);
    // A new run for each mark, because the popup comes only once in a town's loop.
    Restart();
    // The platform outlives the run, so addresses from the round before would be counted again.
    platform.device.openedAddresses.clear();
    Enter();
    // The first round leaves a 1 in the saved player data, which would keep the popup from opening
    // in the second.
    contexts().playerData.SetIntValue(RateUsPopup::kRatedKey, 0);
    SetLevel(++level);
    ASSERT_TRUE(IsOpen());
    AwaitNode("RateUsPopup/Frame/Close");
    Wait(0.5);
    TapNode("RateUsPopup/Frame/Body/Marks/Mark" + std::to_string(c.mark));
    Wait(1);
    EXPECT_EQ(IsOpen(), c.staysOpen);
    EXPECT_EQ(platform.device.openedAddresses.size(), c.addresses);
    EXPECT_EQ(Rated(), 1);
    if (c.staysOpen) {
      EXPECT_FALSE(Scenes().FindNode("RateUsPopup/Frame/Body/Marks"));
      EXPECT_EQ(Popup().titleText->text, "Thank you!");
      // The button in the marks' place closes the thanks.
      TapNode("RateUsPopup/Frame/Body/Thanks");
      Wait(1);
      EXPECT_FALSE(IsOpen());
    }
  }
  // Rated, it never asks again, also in a new run.
  Restart();
  Enter();
  SetLevel(20);
  SetLevel(21);
  EXPECT_FALSE(IsOpen());
}

}  // namespace
}  // namespace ember
