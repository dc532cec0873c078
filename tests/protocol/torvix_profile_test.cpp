/*
 * Checks how the TorvixProfile singleton keeps named text nodes, recalls its social id and flush
 * markers from the preferences, and sends the whole to a development server. The local tests need
 * no connection. The flush tests log in, fetch the stored profile, hand it to Init and only then
 * call FlushProfile, so the fetch has to finish before a flush is judged. The markers show the
 * outcome: a successful reply sets the first to 1 and the others to the current values, while a
 * refusal leaves them as they were.
 */
#include "protocol/torvix_profile.h"

#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/error.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/server_log.h"
#include "protocol/torvix_call.h"
#include "support/game/server_test.h"

namespace ember {
namespace {

using protowire::WireMessage;
using testing::ElementsAre;
using testing::Pair;

constexpr std::int64_t kUid = 42;

struct Purse {
  int Coins = 0;

  // The name given here becomes the JSON key, so Purse{3} is stored as {"Coins":3} and read back
  // through the same description.
  void Describe(Fields& fields) { fields("Coins", Coins); }
};

TorvixProfile& Profile() { return TorvixProfile::GetInstance(); }

// The expectations rely on this order: flag, coins, stars, levels. CheckExistItems fills an absent
// flag with 1 and an absent count with -1.
std::array<int, 4> FlushMarkers() {
  return {Prefs().GetInt("is_correct_last_flush"), Prefs().GetInt("last_successfull_coins"),
          Prefs().GetInt("last_successfull_stars"), Prefs().GetInt("last_successfull_levels")};
}

class LocalProfile : public GameTest {};

TEST_F(LocalProfile, NodesHoldTextsAsTheyAreAndRecordsAsJson) {
  std::vector<std::string> lines;
  // Declared after the vector, so it ends first, while the lines that the listener writes to still
  // exist.
  const Lifetime listening;
  EngineLog::Written().Add(&listening, [&](const LogLine& line) { lines.push_back(line.text); });
  Profile().SetProfileDataNode("name", "Ann \"A\"");
  Profile().SetProfileDataNode("number", 1.5);
  Profile().SetProfileDataNode("purse", Purse{3});

  const TorvixProfileSaveData& nodes = Profile().GetProfileData();
  EXPECT_THAT(nodes.GetFields(),
              ElementsAre(Pair("name", "Ann \"A\""), Pair("number", "1.5"), Pair("purse", R"({"Coins":3})")));
  EXPECT_EQ(nodes.GetValue<Purse>("purse")->Coins, 3);
  // The key exists but its text is no JSON record, so this throws. An absent key gives an empty
  // result and a log line instead.
  EXPECT_THROW(nodes.GetValue<Purse>("name"), DataError);
  EXPECT_FALSE(nodes.GetValue<Purse>("gone"));
  EXPECT_EQ(nodes.GetString("gone"), "");
  EXPECT_THAT(lines,
              ElementsAre("Profile don't has key gone of type Purse", "Profile don't has key gone of type String"));
}

TEST_F(LocalProfile, StartUpRecallsTheSocialIdAndAddsOnlyMissingMarkers) {
  Profile().CheckExistItems();
  EXPECT_THAT(FlushMarkers(), ElementsAre(1, -1, -1, -1));
  Profile().SetFBID("friendly");
  // Values other than the defaults 1 and -1, so that overwriting them after the restart would
  // show.
  Prefs().SetInt("is_correct_last_flush", 0);
  Prefs().SetInt("last_successfull_stars", 4);

  Restart();
  Profile().CheckExistItems();
  EXPECT_EQ(Profile().fbID, "friendly");
  EXPECT_THAT(FlushMarkers(), ElementsAre(0, -1, 4, -1));

  Profile().ClearFBID();
  EXPECT_EQ(Profile().fbID, "");
  EXPECT_FALSE(Prefs().HasKey("fb_last_id"));
}

/// Logged in, with the profile fetched and a saved change that the server has not seen.
class ProfileFlush : public ServerTest {
 public:
  void SetUp() override {
    protowire::ProfileMessage stored;
    stored.set_uid(kUid);
    stored.set_human_id(7);
    stored.set_fb_id("friendly");
    (*stored.mutable_save_data())["future"] = "kept";
    (*stored.mutable_save_data())["purse"] = "old";
    server->SetProfile(stored);

    Profile().CheckExistItems();
    // Init must drop this node: the flush test expects only the fetched keys, future and purse.
    Profile().SetProfileDataNode("stale", "replaced by the fetch");
    manager = Connect();
    WireMessage login;
    login.mutable_auth_request()->set_uid(kUid);
    TorvixCall::Send(login, [](const WireMessage&) { Fetch(); }, {});
    ASSERT_TRUE(TickUntil([] { return Profile().IsInitialized(); }));
    // Takes the login and the fetch off the server's list, so that the first request a test awaits
    // is its flush.
    server->TakeRequests();

    contexts().playerData.ReplaceCoins(100);
    Contexts::SetStars(2);
    Contexts::SetMatch3Level(3);
    // Starting from 0 lets a test wait for the marker to turn 1 as the sign of an accepted flush.
    Prefs().SetInt("is_correct_last_flush", 0);
  }

  static void Fetch() {
    WireMessage fetch;
    fetch.mutable_get_profile_request();
    TorvixCall::Send(fetch, [](const WireMessage& reply) { Profile().Init(&reply.get_profile_response().profile()); },
                     {});
  }

  Ref<NetworkTcpManager> manager;
};

TEST_F(ProfileFlush, SendsTheWholeProfileAndRecordsTheValuesAtTheTimeOfTheReply) {
  // 1,000,250 ms is 1000.25 s; the offset of 3600 s is added to it, which gives the 4600.25
  // expected in the request.
  platform.clocks.SetUnixMilliseconds(1'000'250);
  platform.clocks.SetUtcOffsetSeconds(3600);
  Profile().SetProfileDataNode("purse", Purse{100});
  Profile().FlushProfile();
  // Changed after FlushProfile but before its reply is handled: the purse goes out with 100, while
  // the coin marker ends at 150.
  contexts().playerData.ReplaceCoins(150);

  ASSERT_TRUE(TickUntil([] { return FlushMarkers()[0] == 1; }));
  EXPECT_THAT(FlushMarkers(), ElementsAre(1, 150, 2, 3));
  const protowire::FlushProgressRequest flush = AwaitRequests(1).at(0).flush_progress_request();
  EXPECT_EQ(flush.save_unix_time_seconds(), 4600.25);
  EXPECT_EQ(flush.profile().ShortDebugString(),
            R"(fb_id: "friendly" uid: 42 human_id: 7 save_data { key: "future" value: "kept" } )"
            R"(save_data { key: "purse" value: "{\"Coins\":100}" })");
  EXPECT_EQ(server->Profile(kUid).save_data().at("purse"), R"({"Coins":100})");
  EXPECT_EQ(Profile().GetFBID(), "friendly");
}

TEST_F(ProfileFlush, ThatFailsLeavesTheMarkers) {
  server->SetFault("flush_*", {devserver::FaultKind::Refusal});
  Profile().FlushProfile();
  // A refusal changes no marker, so the wait goes by the log text.
  ASSERT_TRUE(TickUntil([] { return ServerLog::getLog().find("ServerInactive") != std::string::npos; }));
  EXPECT_THAT(FlushMarkers(), ElementsAre(0, -1, -1, -1));
}

TEST_F(ProfileFlush, AndNodesAreRefusedWhileTheServersProgressMayWin) {
  // Between entering and leaving, both the node change and the flush are turned away. The flush
  // after leaving is therefore the first request to arrive, and it still carries the fetched
  // purse.
  manager->EnterCoroutine();
  Profile().SetProfileDataNode("purse", Purse{100});
  Profile().FlushProfile();
  manager->LeaveCoroutine();
  Profile().FlushProfile();

  const WireMessage first = AwaitRequests(1).at(0);
  ASSERT_TRUE(TickUntil([] { return FlushMarkers()[0] == 1; }));
  EXPECT_EQ(first.flush_progress_request().profile().save_data().at("purse"), "old");
  EXPECT_THAT(ServerLog::getLog(), testing::Not(testing::HasSubstr("coll id: 204")));
}

}  // namespace
}  // namespace ember
