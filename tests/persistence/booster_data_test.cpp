/*
 * Checks the booster inventory: amounts, spending, and loans of boosters for a level. A loan
 * raises the held amount at once; CheckTempBoosterUsage then counts a lent booster as used,
 * SpentBooster lowers the amount, and SubtractTempBoosterRemain takes back what was not used. The
 * tests run on the loaded inventory of ProgressTest, and the restart cases go through the real
 * save and load.
 */
#include "persistence/boosters/match3_sync_helper.h"
#include "persistence/progress_test.h"

namespace ember {
namespace {

constexpr const char* kGlove = BoosterData::GLOVE_BOOSTER;

class BoosterInventory : public ProgressTest {};

TEST_F(BoosterInventory, AnEntryIsFoundInAnyCaseAndStaysItselfButAClonesDoesNot) {
  // The entry is there already, so the 5 and the `true` passed here do not change it.
  const auto glove = Boosters().GetInfo("glovebooster", 5, true);
  EXPECT_EQ(glove->Amount, 0);
  EXPECT_FALSE(glove->IsUnlocked);
  // Fifty lookups of other ids must not part `glove` from the inventory's own entry: the three
  // added to it below have to show in Held, as 1 lent + 3 = 4.
  for (int index = 0; index < 50; ++index) Boosters().GetInfo(std::to_string(index));
  Boosters().GrantTemporaryBooster(kGlove, 1);
  const auto clone = Boosters().Clone();

  glove->AddAmount(3);
  Boosters().CheckTempBoosterUsage(kGlove);
  EXPECT_EQ(Held(kGlove), 4);
  EXPECT_EQ(clone->GetInfo(kGlove)->Amount, 1);
  EXPECT_EQ(clone->TemporaryBooster->Amount, 1);
}

TEST_F(BoosterInventory, SpendingStopsAtNothingAndANegativeAmountAdds) {
  const Lifetime listening;
  int changes = 0;
  BoosterData::OnValueChanged->Add(&listening, [&] { ++changes; });
  // The steps share one inventory: the glove goes 0 + 2 = 2, then 2 - 1 = 1, then 1 - 3 stops at
  // 0. Spending "New" from nothing leaves 0 but still raises the event, so all five steps count.
  const std::tuple<const char*, int, int> kSteps[] = {
      {kGlove, -2, 2}, {kGlove, 1, 1}, {kGlove, 3, 0}, {"New", 1, 0}, {"Other", -2, 2}};
  for (const auto& [id, spent, left] : kSteps) {
    Boosters().SpentBooster(id, spent);
    EXPECT_EQ(Held(id), left) << id << " " << spent;
  }
  EXPECT_EQ(changes, std::ssize(kSteps));
}

TEST_F(BoosterInventory, ALoanNeverCostsNorAddsToThePlayersOwn) {
  Boosters().SpentBooster(kGlove, -2);
  // The fully used loan comes first. Nothing in the loop runs SavePending, so a save asked for by
  // a round with leftovers would still be waiting when `used` is 2, where none is expected.
  for (const int used : {2, 1, 0}) {
    Boosters().GrantTemporaryBooster(kGlove, 2);
    EXPECT_EQ(Held(kGlove), 4);
    // Using another booster must not count against the lent gloves.
    Boosters().CheckTempBoosterUsage(BoosterData::SLINGSHOT_BOOSTER);
    for (int use = 0; use < used; ++use) {
      // With `used` at 1 the amount goes from 4 to 3, and the one glove still lent is then taken
      // back, which leaves the player's 2.
      Boosters().CheckTempBoosterUsage(kGlove);
      Boosters().SpentBooster(kGlove, 1);
    }
    Boosters().SubtractTempBoosterRemain();
    EXPECT_EQ(Held(kGlove), 2) << used;
    EXPECT_EQ(Boosters().TemporaryBooster, nullptr);
    EXPECT_EQ(Player().HaveCurrentSaveData(DataTypes::Resources), used < 2);
  }
}

TEST_F(BoosterInventory, ARestartInTheMiddleOfALoanLeavesThePlayerOnlyTheirOwn) {
  Boosters().SpentBooster(kGlove, -2);
  Boosters().GrantTemporaryBooster(kGlove, 3);
  Boosters().CheckTempBoosterUsage(kGlove);
  Boosters().SpentBooster(kGlove, 1);
  SaveNow(DataTypes::Resources);  // a booster used in the level asks for a save, as does the claimed loan
  EXPECT_EQ(Held(kGlove), 4) << "the level still has the two lent gloves that are left";

  RestartAndLoad();
  EXPECT_EQ(Held(kGlove), 2) << "the level that the loan was for is over";
  EXPECT_EQ(Boosters().TemporaryBooster, nullptr);
}

TEST_F(BoosterInventory, ANewLoanTakesBackWhatIsLeftOfTheOldOne) {
  constexpr const char* kSling = BoosterData::SLINGSHOT_BOOSTER;
  Boosters().SpentBooster(kGlove, -2);
  const int slings = Held(kSling);
  Boosters().GrantTemporaryBooster(kGlove, 3);
  Boosters().CheckTempBoosterUsage(kGlove);
  Boosters().SpentBooster(kGlove, 1);

  // One loan at a time: granting the sling settles the gloves first, so 2 + 3 - 1 = 4 loses the 2
  // not used.
  Boosters().GrantTemporaryBooster(kSling, 1);
  EXPECT_EQ(Held(kGlove), 2) << "the two gloves left of the first loan go back";
  EXPECT_EQ(Held(kSling), slings + 1);
  Boosters().SubtractTempBoosterRemain();
  EXPECT_EQ(Held(kGlove), 2);
  EXPECT_EQ(Held(kSling), slings);
}

TEST_F(BoosterInventory, OnlyBoostersWithASlotCountTheirArrivals) {
  for (const char* id : {"RiddlePresessionBooster", "RiddlePresessionBooster", "RiddleWithRocketsPresessionBooster"}) {
    Boosters().GetInfo(id)->AddAmount(2);
  }
  // The same id arrives twice with 2 each, and the stored counter adds them up.
  EXPECT_EQ(Prefs().GetInt("preboosters_mod_visual_RiddlePresessionBooster"), 4);
  EXPECT_FALSE(Prefs().HasKey("preboosters_mod_visual_RiddleWithRocketsPresessionBooster"));
}

TEST_F(BoosterInventory, SomeTypesAndIdsHaveNoCounterpart) {
  EXPECT_EQ(BoosterData::GetBoosterNameByType(BoosterType::TwoAirplanes), "TwoAirplanesPresessionBooster");
  EXPECT_EQ(BoosterData::GetBoosterNameByType(BoosterType::Unknown), "");
  EXPECT_EQ(BoosterData::GetBoosterNameByType(BoosterType::BombPrebooster), "");
  EXPECT_EQ(BoosterData::GetBoosterTypeByName("GloveBooster"), BoosterType::Glove);
  EXPECT_EQ(BoosterData::GetBoosterTypeByName("ZiveduBooster"), BoosterType::Unknown);
}

TEST_F(BoosterInventory, AWatchedVideoIsRememberedAcrossARestart) {
  Match3SyncHelper::SetOneMoreAdWatched(true);
  // No Save call comes before this, so setting the flag has to be enough for it to be kept.
  SavePending();
  RestartAndLoad();
  EXPECT_TRUE(Match3SyncHelper::IsOneMoreAdWatched());
  EXPECT_FALSE(Match3SyncHelper::IsLevelX2AdWatched());
}

}  // namespace
}  // namespace ember
