/*
 * Checks what a load gives: a new player's values, each saved part after a restart, empty parts
 * for damaged files, and the account after an interrupted wipe. Most tests set up state, save it
 * or write the files by hand, then restart, load and compare. Whole records are compared as JSON
 * text, so a field that is lost or swapped shows up without being named.
 */
#include "events/calendar/events_calendar.h"
#include "events/events_helper.h"
#include "foundation/time/server_time.h"
#include "persistence/premium_data.h"
#include "persistence/progress_test.h"
#include "persistence/records/analytics_tutor_state_data.h"
#include "persistence/records/friends_cooldown_state_data.h"
#include "persistence/records/resource_data.h"
#include "persistence/records/scene_state_data.h"
#include "persistence/saving/safe_files.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/torvix_profile.h"

namespace ember {
namespace {

class LoadingProgress : public ProgressTest {};

TEST_F(LoadingProgress, AFirstStartGivesWhatANewPlayerHas) {
  // The fixture has loaded once already, and a run loads only once, so a fresh run is needed to
  // see the first start.
  Restart();
  InjectConfiguration();
  // Taken before Load, because the start time is compared exactly with this moment plus 24 hours.
  const DateTime now = StartClock().Now();
  Load();

  EXPECT_EQ(Contexts::Coins(), 500);
  EXPECT_EQ(Player().lives().value, 5);
  EXPECT_EQ(Player().currentMatch3Level().value, 1);
  EXPECT_EQ(Player().wheelFreeSpins().value, 1);
  EXPECT_EQ(Player().globalVersionData().value, 2);
  EXPECT_EQ(Player().startTime().etaTime, now + TimeSpan::FromHours(24));
  EXPECT_EQ(Player().livesCooldown().etaTime, DateTime::UnixEpoch());
  EXPECT_EQ(Player().activeScene().value, "typography");
  EXPECT_EQ(Player().openedScene().value, Player().sceneStateData().value->OpenedScene);
  EXPECT_EQ(Boosters().Infos.size(), 10u);

  Player().ReplaceCoins(1);
  Load();
  EXPECT_EQ(Contexts::Coins(), 1) << "only the first system of a run loads";
}

/// Every number differs from the others, and of the flags only the `flag`th is set.
ResourceData DistinctResources(int flag) {
  // The default record written as JSON serves as the list of fields. The loop walks `blank` and
  // changes `json`, so setting a key cannot disturb the walk.
  const Json blank = WriteValue(ResourceData{});
  Json json = blank;
  int number = 0;
  for (const auto& [key, value] : blank.AsObject()) {
    // `flag` drops by one at each boolean and is 0 only once: with 2, the first two stay false,
    // the third is set and the rest see negative numbers.
    if (value.IsBool()) json.Set(key, flag-- == 0);
    // 0.125 is an exact binary fraction, so these sums are exact in a double and the fraction
    // itself must survive the save.
    if (value.IsNumber()) json.Set(key, key.starts_with("Eta") ? Json(1.7e9 + 0.125 + ++number) : Json(++number));
  }
  ResourceData data = FromJson<ResourceData>(json.Dump());
  // The cast gives 2^64 - 1, which a double cannot hold exactly; the walk above hands out only
  // small numbers for such fields.
  data.Lives = static_cast<std::uint64_t>(-1);
  // Keys out of alphabetical order and a value outside ASCII.
  data.KeyValue = {{"z", "1"}, {"a", "два"}};
  data.Purchases = {"chest", "bag"};
  // Loading makes this conversion too, so the expected record must have gone through it or the
  // comparison would fail.
  InitializePlayerDataSystem::ConvertDisabledBoosters(data);
  return data;
}

TEST_F(LoadingProgress, EveryResourceSurvivesARestart) {
  constexpr int kFlagCount = 10;
  for (int flag = 0; flag < kFlagCount; ++flag) {
    // One flag per round, since two flags swapped on the way would go unnoticed if both were set.
    const ResourceData resources = DistinctResources(flag);
    Restart();
    InitializePlayerDataSystem::UpdatePlayerData(resources);
    SaveNow(DataTypes::Resources);

    RestartAndLoad();
    EXPECT_EQ(ToJson(Player().CreateResourceData()), ToJson(resources));
  }
}

TEST_F(LoadingProgress, TheOtherPartsSurviveARestart) {
  Player().ReplaceActiveScene("city");
  // The opened scenes are one list shared with the town's state: "city" pushed here appears in
  // that state's JSON below.
  Player().openedScene().value->push_back("city");
  SceneStateData& town = *Player().sceneStateData().value;
  // The trailing space in the id is on purpose; the saved id comes back without it.
  town.Buildings.Add(std::make_shared<BuildingStateData>(BuildingStateData{"Marla_Weeds ", "roses"}));
  town.AllGarbageStateData.Hide("crate");
  Player().analyticsTutorStateData().value->MarkComplete(7);
  Player().friendsCooldownStateData().value->list.push_back({"ann", 1234, FacebookMessageType::SendLives});
  MiniEventsListData& events = *Player().miniEventsListData().value;
  events.Calendar()->Parse(R"({"events_calendar": [{"id": "sale", "type": "Offer", "coins_amount": 9}]})");
  events.info.push_back(std::make_shared<MiniEventData>(MiniEventData{.Id = "sale", .CurrentValue = 4}));
  Boosters().ChangeLock(BoosterData::SLINGSHOT_BOOSTER, true);
  SaveNow(DataTypes::All);

  RestartAndLoad();
  EXPECT_EQ(ToJson(*Player().sceneStateData().value),
            R"({"Buildings":{"Values":[{"BuildingId":"Marla_Weeds","PrefabId":"roses"}]},)"
            R"("AllGarbageStateData":{"_values":[{"GarbageSceneObjectId":"crate"}]},)"
            R"("OpenedScene":["city"],"ActiveScene":"city"})");
  EXPECT_EQ(ToJson(*Player().analyticsTutorStateData().value), R"({"_compeletedSteps":[7]})");
  EXPECT_EQ(ToJson(*Player().friendsCooldownStateData().value), R"({"list":[{"id":"ann","ms":1234,"type":1}]})");
  EXPECT_EQ(Player().miniEventsListData().value->GetEvent("sale")->CurrentValue, 4);
  EXPECT_EQ(EventsHelper::GetMiniEventCalendar(contexts())->GetOffer("sale")->coins_amount, 9);
  EXPECT_TRUE(Boosters().GetInfo(BoosterData::SLINGSHOT_BOOSTER)->IsUnlocked);
  EXPECT_FALSE(Boosters().GetInfo(BoosterData::GLOVE_BOOSTER)->IsUnlocked);
}

TEST_F(LoadingProgress, BadFilesGiveEmptyPartsAndLeaveTheResourcesAlone) {
  Player().ReplaceCoins(777);
  SaveNow(DataTypes::Resources);
  for (const char* text :
       {"", "{", "null", "[1]", R"({"Buildings":{"Values":[null]},"OpenedScene":null,"info":[null]})"}) {
    SCOPED_TRACE(text);
    // Each text goes into every file, whether or not its keys belong there. "data" is left out, so
    // the 777 coins must come through each round.
    for (const char* name :
         {"MapState", "Events", "EventsCalendar", "friends", "AnalyticsTutorState", "BoosterTutorData"}) {
      WriteFile(name, text);
    }
    RestartAndLoad();
    EXPECT_EQ(Contexts::Coins(), 777);
    EXPECT_EQ(Player().sceneStateData().value->Buildings.Count(), 0);
    EXPECT_TRUE(Player().openedScene().value->empty());
    EXPECT_TRUE(Player().miniEventsListData().value->info.empty());
    EXPECT_TRUE(EventsHelper::GetMiniEventCalendar(contexts())->GetAllEvents().empty());
  }
}

TEST_F(LoadingProgress, BoostersThatAreNoLongerOfferedBecomePreLevelOnes) {
  WriteFile("data",
            R"({"ZiveduBooster": 2, "CrossWithBombPresessionBooster": 1, "RiddleBooster": 5, "ReplaceBooster": 3,
                        "RiddleWithRocketsPresessionBooster": 4, "TwoAirplanesPresessionBooster": 10})");
  WriteFile("BoosterTutorData", R"({"RiddleWithRocketsPresessionBoosterUnlocked": true})");
  RestartAndLoad();

  std::vector<int> amounts;
  for (const auto& info : Boosters().Infos) amounts.push_back(info->Amount.Data());
  // ReplaceBooster keeps its 3 and RiddleBooster its 5. The other four are summed into the last
  // entry: 2 + 1 + 4 + 10 = 17. The unlock of one of them moves along with its amount.
  EXPECT_THAT(amounts, testing::ElementsAre(0, 0, 0, 0, 0, 0, 3, 5, 0, 17));
  EXPECT_TRUE(Boosters().GetInfo(BoosterData::TWO_AIRPLANES_PREBOOSTER)->IsUnlocked);
}

TEST_F(LoadingProgress, AWipeKeepsTheAccountWhereverItIsCutOff) {
  // Each round cuts the power one step later, until a wipe finishes before the cut comes. The
  // account must survive in every round; the new player's 500 coins are expected only after the
  // complete wipe.
  for (int step = 1;; ++step) {
    SCOPED_TRACE(step);
    NetworkTcpManager::SetUID("42");
    TorvixProfile::GetInstance().SetFBID("social");
    Prefs().SetString("pellandor_last_session", "session");
    Player().ReplaceCoins(777);
    SaveNow(DataTypes::All);

    platform.disk.CutPowerAt(step);
    Guard("wiping", InitializePlayerDataSystem::ClearAll);
    // Repair tells whether the cut took place, and comes before the restart so that the load has a
    // working disk.
    const bool struck = platform.disk.Repair();
    EXPECT_EQ(TakeErrors().empty(), !struck);
    RestartAndLoad();
    ASSERT_EQ(NetworkTcpManager::GetUID(), "42");
    ASSERT_EQ(TorvixProfile::GetInstance().fbID, "social");
    ASSERT_EQ(Prefs().GetString("pellandor_last_session"), "session");
    if (!struck) break;
  }
  EXPECT_EQ(Contexts::Coins(), 500);
  EXPECT_FALSE(Prefs().HasKey("save_was_here"));
  EXPECT_TRUE(ReadFile("friends"));
}

TEST_F(LoadingProgress, TheLoginRewardIsNotEarnedAgainAfterAWipe) {
  Player().SetFacebookLoginReward(true);
  InitializePlayerDataSystem::ClearAll();
  // Initialize loads only once in a run, so the load after the wipe is called directly, without a
  // restart.
  InitializePlayerDataSystem::InitializeInternal(contexts());
  EXPECT_TRUE(Player().isFacebookLoginReward());
}

}  // namespace
}  // namespace ember
