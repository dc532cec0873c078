/*
 * Checks whose progress wins when device and server disagree. The fixture gives the device fixed
 * progress in the player data and the preferences, and Decide puts the question to
 * NetworkTcpManager::CheckOutOfSync. An empty result means that the two are in sync; otherwise it
 * holds the action to take.
 */
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/scene/node.h"
#include "persistence/network_helper.h"
#include "persistence/records/resource_data.h"
#include "protocol/network_tcp_manager.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

// The format defaults to the game's own, so that only the two format cases differ in it. They pass
// 3 and 1, which are newer and older only while GLOBAL_VERSION lies between them.
ResourceData Server(int coins, int stars, int level, int globalVersion = ResourceData::GLOBAL_VERSION) {
  ResourceData resources;
  resources.Coins = coins;
  resources.Stars = stars;
  resources.CurrentMatchThreeLevel = level;
  resources.GlobalVersion = globalVersion;
  return resources;
}

/// A device at 120 coins, 3 stars and level 7 that has saved before.
class WhoseProgress : public GameTest {
 public:
  WhoseProgress() {
    contexts().playerData.ReplaceCoins(120);
    contexts().playerData.ReplaceStars(3);
    contexts().playerData.ReplaceCurrentMatch3Level(7);
    contexts().playerData.ReplaceGlobalVersionData(ResourceData::GLOBAL_VERSION);
    NetworkHelper::CheckExistPrefs();
    Prefs().SetInt(NetworkHelper::kSaveWasHereKey, 1);
  }

  std::optional<EServerAction> Decide(const ResourceData* server) const {
    EServerAction action = EServerAction::unknown;
    if (!_manager.CheckOutOfSync(server, action)) {
      // When nothing is out of sync, the out parameter has to be left as it was.
      EXPECT_EQ(action, EServerAction::unknown);
      return std::nullopt;
    }
    return action;
  }

 private:
  // Member initialisers run before the constructor's body, so the manager already exists when the
  // progress is filled in.
  NetworkTcpManager& _manager = Node::Create("Network").Add<NetworkTcpManager>();
};

TEST_F(WhoseProgress, IsDecidedByFormatThenByWhatTheLastFlushHeld) {
  struct Case {
    const char* name;
    std::optional<ResourceData> server;
    std::function<void()> before;
    std::optional<EServerAction> expected;
  };
  // Records 90, 2 and 6 as the last flushed values, the same numbers as the server holds in the
  // case that uses this.
  const auto flushed = [](int correct) {
    return [correct] {
      Prefs().SetInt(NetworkHelper::kCorrectFlushKey, correct);
      for (const auto& [key, value] :
           {std::pair{"last_successfull_coins", 90}, {"last_successfull_stars", 2}, {"last_successfull_levels", 6}}) {
        Prefs().SetInt(key, value);
      }
    };
  };
  const auto neverFlushed = [](int correct) {
    return [correct] { Prefs().SetInt(NetworkHelper::kCorrectFlushKey, correct); };
  };
  // In the newer format case the values equal the device's, so the format alone decides. In the
  // older one the server is far ahead with 999 coins, and the device still wins.
  const Case kCases[] = {
      {"no server progress", std::nullopt, {}, EServerAction::toServer},
      {"a newer format on the server", Server(120, 3, 7, 3), {}, EServerAction::fromServer},
      {"an older format on the server", Server(999, 30, 70, 1), {}, EServerAction::toServer},
      {"a device that never saved", Server(999, 30, 70), [] { Prefs().DeleteKey(NetworkHelper::kSaveWasHereKey); },
       EServerAction::fromServer},
      {"the same values", Server(120, 3, 7), {}, std::nullopt},
      {"the server holds this device's last flush", Server(90, 2, 6), flushed(1), EServerAction::toServer},
      {"the device's last change reached the server", Server(999, 30, 70), neverFlushed(1), EServerAction::fromServer},
      {"both changed", Server(999, 30, 70), neverFlushed(0), EServerAction::choiceDlg},
  };
  for (const Case& decision : kCases) {
    SCOPED_TRACE(decision.name);
    // The cases share one set of preferences. Each starts as a device that has saved but has no
    // recorded flush, and `before` then changes that, so it must run after these two lines.
    Prefs().SetInt(NetworkHelper::kSaveWasHereKey, 1);
    NetworkHelper::ForgetSucessfullFlush();
    if (decision.before) decision.before();
    EXPECT_EQ(Decide(decision.server ? &*decision.server : nullptr), decision.expected);
  }
}

TEST_F(WhoseProgress, ADeviceWithoutProgressTakesTheServers) {
  // One missing value is enough to count as no progress, even though the coins and the level still
  // match the server's.
  contexts().playerData.RemoveStars();
  const ResourceData server = Server(120, 3, 7);
  EXPECT_EQ(Decide(&server), EServerAction::fromServer);
}

}  // namespace
}  // namespace ember
