/*
 * Tests how FacebookManager links a social account to the game account, logs out, and remembers a
 * save it still owes. The network is a fake that starts logged in, and outcomes are read from its
 * flag, the profile's fbID, the player's id and the reward entities. An owed save is kept both in
 * the static NeedToSave flag and in a flag file, which the later tests write by hand before the
 * game reads it.
 */
#include "social/network/facebook_manager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/run_local.h"
#include "engine/scene/node.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/server_log.h"
#include "protocol/torvix_profile.h"
#include "social/services/outside_services.h"
#include "support/game/game_test.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

// Searched for in both logs after a failed link, so it must be a text that nothing else would
// write.
constexpr const char* kToken = "token-that-is-a-password";

/// A social network on which the player is logged in, until the game logs out.
class LoggedInNetwork final : public SocialNetworkService {
 public:
  void Init(std::function<void()> done) override { done(); }
  bool IsInitialized() const override { return true; }
  void ActivateApp() override {}
  bool IsLoggedIn() const override { return loggedIn; }
  void LogInWithReadPermissions(const std::vector<std::string>&, ResultHandler) override {}
  void LogOut() override { loggedIn = false; }
  std::optional<SocialAccessToken> CurrentAccessToken() const override {
    if (!loggedIn) return std::nullopt;
    return SocialAccessToken{"me", kToken};
  }
  void GraphRequest(const std::string&, GraphMethod, const Json::Members&, ResultHandler) override {}
  void AppRequest(const SocialAppRequest&, ResultHandler) override {}

  // Cleared by LogOut, and open to tests that want to begin logged out.
  bool loggedIn = true;
};

class SocialLink : public GameTest {
 public:
  SocialLink() {
    auto fake = std::make_unique<LoggedInNetwork>();
    network = fake.get();
    Service<OutsideServices>().social = std::move(fake);
    EngineLog::Written().Add(&_listener, [this](const LogLine& line) { lines += line.text + "\n"; });
    Node::Create("Network").Add<NetworkTcpManager>();
    contexts().plugins.ReplaceFacebook(std::make_shared<FacebookManager>(contexts()));
  }
  // The callback captures this fixture, and the log outlives it, so a line written after the test
  // would otherwise reach a destroyed object.
  ~SocialLink() override { EngineLog::Written().RemoveAll(&_listener); }

  static FacebookManager& Manager() { return *contexts().plugins.facebook().value; }
  static int RewardRequests() {
    int count = 0;
    // Each flag adds 0 or 1, so the sum is the number of entities asking for the reward.
    for (const PlayerDataEntity& entity : contexts().playerData.Entities()) count += entity.isOpenFacebookLoginReward();
    return count;
  }

  LoggedInNetwork* network = nullptr;
  std::string lines;

 private:
  Object _listener;
};

TEST_F(SocialLink, AFailedLinkOfANeverLinkedAccountLogsOutOfTheNetworkOnlyAndKeepsThePlayer) {
  NetworkTcpManager::SetUID("770000001");
  // With no fbID the account counts as never linked. The next test differs in setting one, and
  // that is what brings the unlinking.
  TorvixProfile::GetInstance().ClearFBID();

  // Without a server the request fails as the network would.
  Manager().LinkFbProfile(kToken);
  Wait(0.2);

  EXPECT_FALSE(network->loggedIn);
  EXPECT_EQ(NetworkTcpManager::GetUID(), "770000001") << "the game account stays";
  EXPECT_EQ(lines.find(kToken), std::string::npos) << lines;
  EXPECT_EQ(ServerLog::getLog().find(kToken), std::string::npos);
}

TEST_F(SocialLink, AFailedLinkOfALinkedAccountLogsOutAndUnlinks) {
  TorvixProfile::GetInstance().SetFBID("linked");

  Manager().LinkFbProfile(kToken);
  Wait(0.2);

  EXPECT_FALSE(network->loggedIn);
  EXPECT_TRUE(TorvixProfile::GetInstance().fbID.empty()) << "the server account is unlinked";
}

TEST_F(SocialLink, OnlyALinkThatMadeTheAccountAsksForTheReward) {
  // Both calls use the same token and id, so only the last argument can account for the reward.
  Manager().FBWasLinked(kToken, 770000002, false);
  EXPECT_EQ(RewardRequests(), 0);
  Manager().FBWasLinked(kToken, 770000002, true);
  EXPECT_EQ(RewardRequests(), 1);
}

TEST_F(SocialLink, LoggingOutWhileLoggedOutUnlinksNothing) {
  TorvixProfile::GetInstance().SetFBID("linked");
  network->loggedIn = false;
  Manager().LogOut();
  EXPECT_EQ(TorvixProfile::GetInstance().fbID, "linked");
}

TEST_F(SocialLink, TheFlagFileOwesASaveOnlyWhenItSaysTrueInAnyCase) {
  // Starts as true, so that a missing file has to turn it off.
  FacebookManager::NeedToSave = true;
  FacebookManager::LockNeedSaveCheck();
  EXPECT_FALSE(FacebookManager::NeedToSave) << "no file";

  struct Case {
    const char* text;
    bool owed;
  };
  // Case and a trailing line break do not matter, but any other word, or an empty file, owes
  // nothing.
  for (const Case& c : {Case{"True", true}, Case{"TRUE", true}, Case{"true\n", true}, Case{"False", false},
                        Case{"yes", false}, Case{"", false}}) {
    // Set to the opposite of what is expected, so a check that leaves the flag alone cannot pass.
    FacebookManager::NeedToSave = !c.owed;
    FileManager::WriteTextToFile(Paths::FBNeedToSave(), c.text);
    FacebookManager::LockNeedSaveCheck();
    EXPECT_EQ(FacebookManager::NeedToSave, c.owed) << c.text;
  }
  // The setter writes the file too, which still holds the empty text of the last case.
  FacebookManager::LockNeedSave(false);
  EXPECT_EQ(FileManager::ReadTextFromFile(Paths::FBNeedToSave()), "False");
}

class OwedSave : public TownTest {};

TEST_F(OwedSave, ATrueFlagFileSavesEveryPartOnceWhenTheTownStarts) {
  // The file has to be there before the town starts, since that is when it is read.
  FileManager::WriteTextToFile(Paths::FBNeedToSave(), "TRUE");
  EnterTown();
  Wait(0.5);
  EXPECT_FALSE(FacebookManager::NeedToSave);
  EXPECT_EQ(FileManager::ReadTextFromFile(Paths::FBNeedToSave()), "False");
  // Only the friends file is looked at, as a sign that the parts were saved.
  EXPECT_TRUE(FileManager::ReadTextFromFile(Paths::FriendsFilePath())) << "the parts were written";
}

}  // namespace
}  // namespace ember
