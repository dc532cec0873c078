/*
 * Checks the markers by which NetworkHelper tells whether the coins, stars and level have changed
 * since they were last recorded. Reach sets the player's values, DoSaveSyncComponents records them
 * and SetSucessfullFlushComponents confirms the record, in that order; the queries then compare
 * against it.
 */
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "persistence/network_helper.h"
#include "persistence/records/resource_data.h"
#include "protocol/server_log.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

ResourceData Resources(int coins, int stars, int level) {
  ResourceData resources;
  resources.Coins = coins;
  resources.Stars = stars;
  resources.CurrentMatchThreeLevel = level;
  return resources;
}

class ProgressMarkers : public GameTest {
 public:
  // Run before each test, so that the markers exist; the coins marker starts at -1.
  ProgressMarkers() { NetworkHelper::CheckExistPrefs(); }

  static void Reach(const ResourceData& progress) {
    contexts().playerData.ReplaceCoins(progress.Coins);
    contexts().playerData.ReplaceStars(progress.Stars);
    contexts().playerData.ReplaceCurrentMatch3Level(progress.CurrentMatchThreeLevel);
  }
};

TEST_F(ProgressMarkers, ClaimNothingUntilLoadedProgressHasBeenRecorded) {
  NetworkHelper::DoSaveSyncComponents();
  NetworkHelper::SetSucessfullFlushComponents();
  EXPECT_FALSE(NetworkHelper::HasLocalSyncComponents());
  EXPECT_EQ(Prefs().GetInt("local_coins_last"), -1);

  Reach(Resources(120, 3, 7));
  EXPECT_FALSE(NetworkHelper::IsNeedCheckCorrectFlush());
  // The empty markers are not a record: even values of -1 must not pass for the player's own
  // progress.
  EXPECT_FALSE(NetworkHelper::IsOnlyMyProgress(Resources(-1, -1, -1)));
}

TEST_F(ProgressMarkers, NoticeAChangeInAnyOfTheThreeValues) {
  const ResourceData recorded = Resources(120, 3, 7);
  Reach(recorded);
  NetworkHelper::DoSaveSyncComponents();
  NetworkHelper::SetSucessfullFlushComponents();
  EXPECT_FALSE(NetworkHelper::IsNeedCheckCorrectFlush());
  EXPECT_FALSE(NetworkHelper::IsUnSyncComponents(recorded));

  // Each case differs from the record in one value. Nothing is recorded again in the loop, so all
  // three are compared with 120, 3 and 7.
  for (const ResourceData& changed : {Resources(121, 3, 7), Resources(120, 4, 7), Resources(120, 3, 8)}) {
    Reach(changed);
    EXPECT_TRUE(NetworkHelper::IsNeedCheckCorrectFlush());
    EXPECT_TRUE(NetworkHelper::IsUnSyncComponents(recorded));
    EXPECT_TRUE(NetworkHelper::IsOnlyMyProgress(recorded));
    EXPECT_FALSE(NetworkHelper::IsOnlyMyProgress(changed));
  }

  NetworkHelper::LogResponseProfile(nullptr);
  // The player is still at the loop's last case, level 8, while the markers keep level 7.
  EXPECT_THAT(ServerLog::getLog(), testing::ContainsRegex("Client. Coins: 120 Stars: 3 level: 8.*"
                                                          "PlayerPrefs. Coins: 120 Stars: 3 level: 7"));
}

}  // namespace
}  // namespace ember
