/*
 * Plays through the check that a save of an older version meets at the start. CheckOldSaveAt
 * stores a version 1 player and runs the check as a coroutine; the test then answers the letter
 * and reads `outcome`. Up to the level block the progress is kept, beyond it a reset is offered,
 * and an accepted reset pays its reward when the start balance is next applied. A second fixture
 * runs the reset against a test server.
 */
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/shared_context.h"
#include "foundation/coroutine_helper.h"
#include "foundation/roots/configurable_root.h"
#include "persistence/migration/migration_helper.h"
#include "persistence/migration/start_balance.h"
#include "persistence/progress_test.h"
#include "persistence/records/active_quests_state_data.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/pellandor.pb.h"
#include "support/game/memory_pack.h"
#include "support/game/server_test.h"
#include "ui/popups/letter_migration_popup.h"

namespace ember {
namespace {

// Must equal `_match3LevelBlock` in the configuration below: level 30 still keeps its progress,
// level 31 is offered the reset.
constexpr int kLevelBlock = 30;

class Migration : public ProgressTest {
 public:
  Migration() {
    // The scene that an accepted reset ends in.
    AddResource("scenes/Start.json", R"({"nodes": []})");
    AddResource("config/GameConfig.json", R"({"$type": "GameConfigManager", "_match3LevelBlock": 30,
        "_migrationRewards": [{"Type": "Coin", "Amount": 2000}, {"Type": "Stars", "Amount": 9}, {"Type": "Glove", "Amount": 2}]})");
    LoadSceneText(R"({"nodes": []})");
    InjectConfiguration();
    letter = TemplateRef<LetterMigrationPopup>("ui/letter").Instantiate();
  }

  // Version 1 is one behind the 2 that a new player gets, which makes the save an old one. The
  // quests are there so that a reset has something to remove.
  void CheckOldSaveAt(int level) {
    Player().ReplaceGlobalVersionData(1);
    Player().ReplaceCurrentMatch3Level(level);
    Player().ReplaceActiveQuestsStateData(std::make_shared<ActiveQuestsStateData>());
    SaveNow(DataTypes::All);
    CoroutineHelper::Instance().StartRoutine(Check());
    Wait(1);
  }

  // Steps the check by hand to see the states it yields, and passes its waits on to the scheduler.
  // `outcome` holds what the latest step yielded, so it stays empty while the letter is
  // unanswered.
  Routine Check() {
    Routine check = MigrationHelper::CheckStateOfMigration(contexts());
    while (check.Step()) {
      outcome = check.Yielded<MigrationState>();
      co_await check.Waiting();
    }
  }

  // Fetched at each call, so after a bundle is applied a test gets the balance then in force.
  static const StartBalance& Balance() { return *contexts().assets.configurableRoot().value->StartBalance; }

  Ref<LetterMigrationPopup> letter;
  std::optional<MigrationState> outcome;
};

TEST_F(Migration, ACurrentSaveGoesOnAtOnce) {
  // No Wait follows: a current save has to go on within the first step.
  CoroutineHelper::Instance().StartRoutine(Check());
  EXPECT_EQ(outcome, MigrationState::MSContinue);
}

TEST_F(Migration, AnOldSaveWithinTheLevelsKeepsItsProgressOnceTheLetterIsRead) {
  SharedEntity& loading = contexts().shared.SetLoading(nullptr);
  loading.SetActive(true);
  CheckOldSaveAt(kLevelBlock);
  // A click while the loading entity is active must do nothing, so the version stays at 1.
  letter->OnClick();
  EXPECT_EQ(Player().globalVersionData().value, 1) << "no letter behind the loading screen";

  loading.SetActive(false);
  Wait(1);
  EXPECT_EQ(outcome, std::nullopt);
  letter->OnClick();
  Wait(1);
  EXPECT_EQ(outcome, MigrationState::MSContinue);

  // The test asks for no save itself, so the migration must have done so for the new version to
  // outlast the restart.
  SavePending();
  RestartAndLoad();
  EXPECT_EQ(Player().globalVersionData().value, 2);
  EXPECT_EQ(Contexts::Match3Level(), kLevelBlock);
  EXPECT_EQ(Player().GetIntValue("migration_Zivaver"), 1);
  EXPECT_EQ(Player().GetIntValue("migration_RocketPrebooster"), 1);
}

TEST_F(Migration, ADeclinedResetKeepsTheProgressAndIsOfferedAgain) {
  CheckOldSaveAt(kLevelBlock + 1);
  letter->OnClickCancel();
  Wait(1);
  EXPECT_EQ(outcome, MigrationState::MSContinue);
  EXPECT_EQ(Player().GetIntValue("migration_Glove"), 1);
  EXPECT_TRUE(MigrationHelper::IsUnSyncMoreLevels(contexts()));
}

TEST_F(Migration, AnAcceptedResetStartsAfreshWithoutAServerAndPaysOnce) {
  CheckOldSaveAt(kLevelBlock + 1);
  letter->OnClick();
  Wait(1);
  EXPECT_EQ(outcome, MigrationState::MSBreak);
  EXPECT_EQ(Service<SceneManager>().Active().Name(), "Start");
  EXPECT_EQ(Contexts::Match3Level(), 1);
  EXPECT_FALSE(Player().hasActiveQuestsStateData());
  EXPECT_EQ(ReadFile("ActiveQuests"), std::nullopt);
  EXPECT_EQ(Prefs().GetInt("terms_was_shown"), 1);

  RestartAndLoad();
  InjectConfiguration();
  Balance().UpdatePlayerData();
  // The balance's 500 coins and the reward's 2000. The second call below sets 500 again, since the
  // balance replaces the amount and the reward is used up.
  EXPECT_EQ(Contexts::Coins(), 2500);
  EXPECT_EQ(Held(BoosterData::GLOVE_BOOSTER), 2);
  EXPECT_TRUE(Player().HaveCurrentSaveData(DataTypes::All));

  Balance().UpdatePlayerData();
  EXPECT_EQ(Contexts::Coins(), 500);
}

TEST_F(Migration, TheStartBalanceFollowsAContentUpdateAndKeepsTheLocks) {
  WriteFile("BoosterTutorData", R"({"GloveBoosterUnlocked": true})");
  ApplyBundleOf("ballance",
                {{"StartBalance.json", R"({"$type": "StartBalance", "Coins": 50, "Lives": 9, "GloveBooster": 3})"}});
  Balance().UpdatePlayerData();
  EXPECT_EQ(Contexts::Coins(), 50);
  EXPECT_EQ(Player().lives().value, 9);
  EXPECT_EQ(Held(BoosterData::GLOVE_BOOSTER), 3);
  // The balance holds amounts only, so the unlocked glove must come from the written file.
  EXPECT_TRUE(Boosters().GetInfo(BoosterData::GLOVE_BOOSTER)->IsUnlocked);
}

class ResetOnline : public ServerTest {};

TEST_F(ResetOnline, EndsWhetherTheServerAnswersTheLogOutOrNot) {
  AddResource("scenes/Start.json", R"({"nodes": []})");
  const auto hasEnded = [] { return Prefs().GetInt(MigrationHelper::KeyMigrationReward) == 1; };
  for (const bool isSilent : {false, true}) {
    SCOPED_TRACE(isSilent);
    if (isSilent) server->SetFault("logout_request", {devserver::FaultKind::Silence});
    const Ref<NetworkTcpManager> session = Connect();
    MigrationHelper::StartResetProfile();
    EXPECT_TRUE(AwaitRequests(1).at(0).has_logout_request());
    EXPECT_FALSE(hasEnded());

    // No answer comes here, so the reset has to end by the passing of time alone.
    if (isSilent) Wait(2.5);
    EXPECT_TRUE(TickUntil(hasEnded));
    EXPECT_FALSE(session->ClientIsValid());
  }
}

}  // namespace
}  // namespace ember
