/*
 * Drives the cheat window inside a running town and checks the game state that its commands leave
 * behind. Most tests enter the town, open the window through the fixture, type into its text
 * fields, call the command directly, and then read the player data, the preferences or the saved
 * booster file. The booster arithmetic is the exception: it runs on a bare BoosterData without a
 * scene. EnterTown has to come before Open, which looks the Cheats behaviour up in the loaded
 * scenes.
 */
#include "debug/town/cheat_menu.h"

#include "debug/town/cheats.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/widgets/controls/ui_text_input.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/boosters/saved_boosters.h"
#include "protocol/torvix_profile.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

class CheatWindow : public TownTest {
 public:
  /// The town's own window, shown as the hidden sequence shows it.
  CheatMenu& Open() {
    Cheats* cheats = Scenes().FindFirst<Cheats>(Among::All);
    cheats->cheatsWnd->SetActive(true);
    Tick(2);
    return cheats->cheatsWnd->Require<CheatMenu>();
  }
  static PlayerDataContext& Player() { return contexts().playerData; }
};

TEST(CheatBoosters, AddToTheUnlockedAndUnlockTheLockedWithWhatTheyHad) {
  BoosterData boosters;
  boosters.GetInfo(BoosterData::GLOVE_BOOSTER, 2, true);
  boosters.GetInfo(BoosterData::RIDDLE_BOOSTER, 2, false);
  // The amount goes to what is already unlocked: 2 + 5 = 7 for the glove. The locked riddle
  // booster is unlocked but keeps its 2.
  CheatMenu::AddToEveryBooster(boosters, 5);
  EXPECT_EQ(boosters.GetInfo(BoosterData::GLOVE_BOOSTER)->Amount, 7);
  const std::shared_ptr<BoosterInfo> unlocked = boosters.GetInfo(BoosterData::RIDDLE_BOOSTER);
  EXPECT_TRUE(unlocked->IsUnlocked);
  EXPECT_EQ(unlocked->Amount, 2);
  // Still two entries, so the cheat has not created boosters that the data did not hold.
  EXPECT_EQ(boosters.Infos.size(), 2u);
}

// The levels that teach the boosters read their locks from the saved file as they start.
TEST_F(CheatWindow, TheBoostersThatItUnlocksAreSavedUnlocked) {
  EnterTown();
  CheatMenu& menu = Open();
  // Without this precondition the last check could pass on a file that was unlocked from the
  // start.
  ASSERT_FALSE(Extensions::Load(Paths::BoosterTutorDataFilePath(), BoosterTutorData::Default()).GloveBoosterUnlocked);
  menu.boostersAmountText->text = "5";
  menu.AddBoosters();
  Wait(1);
  EXPECT_TRUE(Extensions::Load(Paths::BoosterTutorDataFilePath(), BoosterTutorData::Default()).GloveBoosterUnlocked);
}

TEST_F(CheatWindow, TheDailyBonusComesAgainUnclaimedOnTheSameDay) {
  EnterTown();
  Player().ReplaceDailyBonusIndex(3);
  Player().ReplaceDailyBonusClaimed(true);
  // Gives a popup the time to open by itself, so that the later opening can be put down to the
  // cheat.
  Wait(1);
  ASSERT_FALSE(contexts().IsPopupOpened("DailyBonusPopup"));

  Open().GetDailyBonus();
  EXPECT_EQ(Player().dailyBonusIndex().rewardIndex, 3);
  EXPECT_FALSE(Player().dailyBonusClaimed().claimedToday);
  // Below the daily bonus's level: the cheat lets it come all the same.
  EXPECT_TRUE(WaitFor([] { return contexts().IsPopupOpened("DailyBonusPopup"); }, 5));
}

TEST_F(CheatWindow, FieldsThatDoNotReadAsNumbersChangeNothing) {
  EnterTown();
  CheatMenu& menu = Open();
  const SafeInt coins = Player().coins().value;

  struct Typed {
    const char* text;
    float scale;
  };
  // The rows share one time scale, so their order matters: "fast" has to keep the 0.5 of the row
  // before it, and the empty text has to leave the 0 that "-2" ends in.
  for (const Typed typed : {Typed{"0.5", 0.5f}, Typed{"fast", 0.5f}, Typed{"-2", 0}, Typed{"", 0}, Typed{"3", 3}}) {
    menu.timeScale->text = typed.text;
    menu.SetTimeScale();
    EXPECT_EQ(GameTime::Scale(), typed.scale) << typed.text;
  }
  // The last row leaves the scale at 3, which would otherwise carry over into the rest of the
  // test.
  GameTime::SetScale(1);

  // Digits followed by a letter must not be read as 12; the coins stay as they were at the start.
  menu.moneyAmountText->text = "12x";
  menu.SetTheMoney();
  EXPECT_EQ(Player().coins().value, coins);
  menu.moneyAmountText->text = "250";
  menu.SetTheMoney();
  EXPECT_EQ(Player().coins().value, 250);
}

// A link is answered before the profile that names the account is fetched again: the window follows the profile.
TEST_F(CheatWindow, TheFakeLoginAndLogoutFollowTheProfilesSocialAccount) {
  EnterTown();
  CheatMenu& menu = Open();
  const Node& login = *menu.GetNode().Find("Frame/Body/FBLogin");
  const Node& logout = *menu.GetNode().Find("Frame/Body/FBLogout");
  ASSERT_TRUE(login.IsActiveSelf());
  ASSERT_FALSE(logout.IsActiveSelf());

  TorvixProfile::GetInstance().SetFBID("700000000000001");
  Tick(1);
  EXPECT_FALSE(login.IsActiveSelf());
  EXPECT_TRUE(logout.IsActiveSelf());

  TorvixProfile::GetInstance().ClearFBID();
  Tick(1);
  EXPECT_TRUE(login.IsActiveSelf());
  EXPECT_FALSE(logout.IsActiveSelf());
}

TEST_F(CheatWindow, AReplayNameThatLeadsOutOfItsFolderIsRefused) {
  EnterTown();
  CheatMenu& menu = Open();
  // Covers a parent path, a subfolder, the bare parent, a leading dot and a space.
  for (const char* name : {"../data", "sub/last", "..", ".hidden", "a b"}) {
    menu.replayName->text = name;
    menu.ShowReplay();
    // A stored key would mean that the name was accepted; the refusal leaves the preference unset.
    EXPECT_FALSE(Prefs().HasKey(Paths::LoadingReplayKey)) << name;
  }
}

}  // namespace
}  // namespace ember
