/*
 * Checks how a server profile and the device's own progress are merged. The fixture gives the two
 * sides different values, so each expectation shows which side won. HoldProfile installs the
 * server's nodes, and Convert sets a direction on the player and runs the sync system once. That
 * path changes the player in memory; the last test takes the other one, where the server's saves
 * are written out as files and then loaded. The two differ: the first keeps the device's booster
 * stock, the second takes the server's.
 */
#include "engine/scene/node.h"
#include "events/calendar/mini_event_data.h"
#include "persistence/progress_test.h"
#include "persistence/records/active_quests_state_data.h"
#include "persistence/records/friends_cooldown_state_data.h"
#include "persistence/records/resource_data.h"
#include "persistence/records/scene_state_data.h"
#include "persistence/saving/saves_helper.h"
#include "persistence/saving/server_saves.h"
#include "persistence/saving/sync_player_data_system.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/pellandor.pb.h"
#include "protocol/torvix_profile.h"

namespace ember {
namespace {

using Nodes = std::map<std::string, std::string>;

constexpr char kGlove[] = "GloveBooster";

/// A device with progress of its own, and a server profile that differs from it.
class ServerProgress : public ProgressTest {
 public:
  ServerProgress() {
    Player().ReplaceCoins(100);
    Player().ReplaceStars(2);
    Player().ReplaceCurrentMatch3Level(5);
    Player().ReplacePlayerName("Ann");
    Player().SetFacebookLoginReward(true);
    Player().ReplaceActiveQuestsStateData(std::make_shared<ActiveQuestsStateData>());
    Boosters().GetInfo(kGlove)->Amount = 5;
    WriteFile("PlayerName", "Ann");
    // Collects log lines for SavesAsked, which counts save requests by their exact text.
    EngineLog::Written().Add(&_listening, [this](const LogLine& line) { lines.push_back(line.text); });
  }

  // Starts from the defaults and differs from the device in each value that is compared. The older
  // format version and the unpaid reward are there to be refused: the device's values must win
  // over them.
  static ResourceData ServerResources() {
    ResourceData server = ResourceData::Default();
    server.Coins = 1500;
    server.Stars = 9;
    server.CurrentMatchThreeLevel = 12;
    server.GloveBooster = 9;
    server.LevelFailed = 3;
    server.GlobalVersion = 1;
    server.FacebookLoginReward = false;
    return server;
  }

  // Holds edge cases on purpose: a building name with a trailing space, a town without an active
  // scene, an empty name and calendar, a node of unknown name, and no "friends" at all.
  static Nodes ServerNodes() {
    BoosterTutorData locks;
    locks.GloveBoosterUnlocked = true;
    SceneStateData town;
    town.OpenedScene->push_back("land");
    town.Buildings.Add(std::make_shared<BuildingStateData>(BuildingStateData{"Marla_Weeds ", "roses"}));
    return {{"resources", ToJson(ServerResources())},
            {"boosterTutorData", ToJson(locks)},
            {"objects", ToJson(town)},
            {"quests", R"({"QuestIds":["bench"],"_compeleted":["sweep"]})"},
            {"player_name", ""},
            {"events", ToJson(MiniEventsListData())},
            {"calendar", ""},
            {"future", "kept"}};
  }

  static void HoldProfile(const Nodes& nodes) {
    protowire::ProfileMessage profile;
    for (const auto& [name, text] : nodes) (*profile.mutable_save_data())[name] = text;
    TorvixProfile::GetInstance().Init(&profile);
  }

  void Convert(SyncDirection direction) {
    // The direction is a request on the player, which the system takes away once handled; the
    // tests check that it is gone.
    Player().ReplaceConvertProfile(direction);
    _system.Execute();
  }

  int SavesAsked() const { return static_cast<int>(std::ranges::count(lines, "SET SAVE DATA")); }

  std::vector<std::string> lines;

 private:
  // Members are destroyed in reverse order, so this goes before `lines`, into which the listener
  // writes.
  Lifetime _listening;
  SyncPlayerDataSystem _system{contexts()};
};

TEST_F(ServerProgress, TheStartScreenTakesTheServersProgressAndKeepsTheDevicesBoosterStock) {
  InjectConfiguration();
  HoldProfile(ServerNodes());
  // Kept as a pointer, so that the check at the end shows the very same list still in place, not
  // an equal copy.
  const auto events = Player().miniEventsListData().value;
  Convert(SyncDirection::FromServerStart);

  EXPECT_FALSE(Player().hasConvertProfile());
  EXPECT_EQ(Player().coins().value, 1500);
  EXPECT_EQ(Player().stars().value, 9);
  EXPECT_EQ(Player().currentMatch3Level().value, 12);
  EXPECT_EQ(Player().levelFailed().value, 3);
  // Compares pointers: the player's opened scenes and the town's state must share one list, or a
  // change to one would miss the other.
  EXPECT_EQ(Player().openedScene().value, Player().sceneStateData().value->OpenedScene);
  EXPECT_THAT(*Player().openedScene().value, testing::ElementsAre("land"));
  EXPECT_EQ(Player().activeScene().value, "typography") << "a town that names no scene opens on the start scene";
  EXPECT_EQ((*Player().sceneStateData().value->Buildings.begin())->BuildingId, "Marla_Weeds");
  EXPECT_EQ(Player().activeQuestsStateData().value->QuestIds, std::vector<std::string>{"bench"});
  EXPECT_TRUE(Player().friendsCooldownStateData().value->list.empty());

  EXPECT_EQ(Held(kGlove), 5) << "the device's stock";
  EXPECT_TRUE(Boosters().GetInfo(kGlove)->IsUnlocked) << "the server's locks";
  EXPECT_EQ(Player().globalVersionData().value, ResourceData::GLOBAL_VERSION) << "never an older format";
  EXPECT_TRUE(Player().isFacebookLoginReward()) << "a paid reward stays paid";
  EXPECT_EQ(Player().playerName().value, "Ann");
  EXPECT_EQ(ReadFile("PlayerName"), "Ann");
  EXPECT_EQ(Player().miniEventsListData().value, events) << "no calendar came with the events";
}

TEST_F(ServerProgress, AProfileThatCannotBeReadChangesNothingAndOneWithoutATownKeepsTheDevicesTown) {
  // A null `text` removes the node instead of replacing it. `takesProgress` tells whether the
  // server's coins and quests are expected.
  struct Case {
    const char* node;
    const char* text;
    bool takesProgress;
  };
  const Case kCases[] = {
      {"objects", nullptr, true}, {"resources", nullptr, false},
      {"quests", "[1, 2", false}, {"calendar", "{\"not\": \"a calendar\"", false},
      {"friends", "42", false},
  };
  for (const Case& profileCase : kCases) {
    SCOPED_TRACE(profileCase.node);
    Nodes nodes = ServerNodes();
    // Both arms are cast to void because an assignment and an erase have different types, which a
    // conditional would not accept.
    profileCase.text ? void(nodes[profileCase.node] = profileCase.text) : void(nodes.erase(profileCase.node));
    HoldProfile(nodes);
    Player().ReplaceCoins(100);
    // Taken anew in each round, since the first case replaces the quests and the later ones must
    // keep that object.
    const auto town = Player().sceneStateData().value;
    const auto quests = Player().activeQuestsStateData().value;

    Convert(SyncDirection::FromServerStart);
    EXPECT_FALSE(Player().hasConvertProfile());
    EXPECT_EQ(Player().sceneStateData().value, town);
    EXPECT_EQ(Player().coins().value, profileCase.takesProgress ? 1500 : 100);
    // A new object is expected exactly when progress is taken: a bad "friends" node must hold back
    // even quests that were read well.
    EXPECT_EQ(Player().activeQuestsStateData().value == quests, !profileCase.takesProgress);
  }
}

TEST_F(ServerProgress, KeepingTheDevicesProgressSavesItOnceTheTownIsUp) {
  NetworkTcpManager& manager = Node::Create("Network").Add<NetworkTcpManager>();
  manager.EnterCoroutine();
  Convert(SyncDirection::NotSync);
  EXPECT_TRUE(manager.IsCanToFlush());
  // Asked twice before the town is up; the single save counted after the scene loads shows that
  // the requests do not add up.
  Convert(SyncDirection::NotSync);
  Wait(1);
  EXPECT_EQ(SavesAsked(), 0);
  EXPECT_FALSE(Player().HaveCurrentSaveData(DataTypes::All));

  AddResource("scenes/main.json", R"({"nodes": []})");
  LoadScene("main");
  Wait(0.1);
  EXPECT_EQ(SavesAsked(), 1);
  EXPECT_TRUE(Player().HaveCurrentSaveData(DataTypes::All));

  // With the town up, a new request needs no scene load and brings the count from 1 to 2.
  Convert(SyncDirection::NotSync);
  Wait(0.1);
  EXPECT_EQ(SavesAsked(), 2);
}

TEST_F(ServerProgress, TheServersFilesLoadBackAsItsProgressWithTheDevicesOwnParts) {
  Nodes nodes = ServerNodes();
  nodes.erase("objects");
  nodes.erase("friends");
  HoldProfile(nodes);
  Player().sceneStateData().value->OpenedScene->push_back("city");
  // Read before ClearAll, while the device's town with "city" is still there; the profile has no
  // town to offer.
  const std::optional<ServerSaves> saves = SavesHelper::ReadServerSaves();
  ASSERT_TRUE(saves);

  InitializePlayerDataSystem::ClearAll();
  SavesHelper::ExpressSaveFromServer(*saves);
  EXPECT_FALSE(ReadFile("friends")) << "a missing part loads as none";
  EXPECT_EQ(ReadFile("PlayerName"), std::nullopt) << "an empty name is not written";
  EXPECT_TRUE(ReadFile("AnalyticsTutorState")) << "the device's own";

  InitializePlayerDataSystem::InitializeInternal(contexts());
  EXPECT_EQ(Player().coins().value, 1500);
  // The stock comes from the server's file here, 9, not the device's 5 that the start screen
  // keeps.
  EXPECT_EQ(Held(kGlove), 9);
  EXPECT_TRUE(Boosters().GetInfo(kGlove)->IsUnlocked);
  EXPECT_THAT(*Player().openedScene().value, testing::ElementsAre("city")) << "the device's town";
  EXPECT_TRUE(Player().friendsCooldownStateData().value->list.empty());
}

}  // namespace
}  // namespace ember
