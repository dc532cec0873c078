/*
 * Mirrors the player's coins, stars and level into the preferences as two snapshots, one for the
 * last local save and one for the last successful flush. The live components, a server record and
 * either snapshot are all turned into the same `Progress` value, so every check is a plain
 * comparison. A number that was never recorded is -1, which keeps it apart from a real zero.
 */
#include <optional>

#include <fmt/core.h>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "persistence/network_helper.h"
#include "persistence/records/resource_data.h"
#include "protocol/server_log.h"

namespace ember {
namespace {

constexpr int kNotRecorded = -1;

struct Progress {
  int coins = kNotRecorded;
  int stars = kNotRecorded;
  int level = kNotRecorded;

  bool operator==(const Progress&) const = default;
};

struct Markers {
  const char* coins;
  const char* stars;
  const char* level;

  // `missing` stands in for an absent number: -1 keeps "never recorded" visible, while 0 makes an
  // absent snapshot look like recorded zeros.
  Progress Read(int missing) const {
    return {Prefs().GetInt(coins, missing), Prefs().GetInt(stars, missing), Prefs().GetInt(level, missing)};
  }

  void Write(const Progress& progress) const {
    Prefs().ChangeTogether([&] {
      Prefs().SetInt(coins, progress.coins);
      Prefs().SetInt(stars, progress.stars);
      Prefs().SetInt(level, progress.level);
    });
  }
};

constexpr Markers kSaved{"local_coins_last", "local_stars_last", "local_levels_last"};
constexpr Markers kFlushed{"last_successfull_coins", "last_successfull_stars", "last_successfull_levels"};

std::optional<Progress> LocalProgress() {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  // Progress counts only as a whole: if one of the three components is absent, there is none.
  if (!player.hasCoins() || !player.hasStars() || !player.hasCurrentMatch3Level()) return std::nullopt;
  return Progress{player.coins().value.Data(), player.stars().value, player.currentMatch3Level().value};
}

Progress ProgressOf(const ResourceData& resources) {
  return {resources.Coins, resources.Stars, resources.CurrentMatchThreeLevel};
}

void LogProgress(std::string_view whose, const Progress& progress) {
  ServerLog::SetMessage(
      fmt::format("{}. Coins: {} Stars: {} level: {}", whose, progress.coins, progress.stars, progress.level));
}

}  // namespace

void NetworkHelper::CheckExistPrefs() {
  Prefs().ChangeTogether([] {
    // Writes back what was just read, so recorded numbers stay as they are and absent ones become
    // -1.
    for (const Markers& markers : {kSaved, kFlushed}) markers.Write(markers.Read(kNotRecorded));
  });
}

void NetworkHelper::DoSaveSyncComponents() {
  if (const auto local = LocalProgress()) kSaved.Write(*local);
}

void NetworkHelper::SetSucessfullFlushComponents() {
  if (const auto local = LocalProgress()) kFlushed.Write(*local);
}

// The default `Progress` is -1 throughout, so `IsOnlyMyProgress` answers false until the next
// flush is recorded.
void NetworkHelper::ForgetSucessfullFlush() { kFlushed.Write({}); }

void NetworkHelper::SetTakenFromServerComponents(const ResourceData& taken) {
  Prefs().ChangeTogether([&] {
    Prefs().SetInt(kSaveWasHereKey, 1);
    Prefs().SetInt(kCorrectFlushKey, 1);
    kSaved.Write(ProgressOf(taken));
    kFlushed.Write(ProgressOf(taken));
  });
}

bool NetworkHelper::HasLocalSyncComponents() { return LocalProgress().has_value(); }

bool NetworkHelper::IsNeedCheckCorrectFlush() {
  const Progress saved = kSaved.Read(0);
  // Without live components the snapshot is compared with itself, which gives false. A saved
  // 500/3/7 against a live 450/3/7 gives true.
  return saved.stars != kNotRecorded && saved != LocalProgress().value_or(saved);
}

bool NetworkHelper::IsUnSyncComponents(const ResourceData& serverResources) {
  // An empty optional differs from every value, so missing components count as out of sync.
  return LocalProgress() != ProgressOf(serverResources);
}

bool NetworkHelper::IsOnlyMyProgress(const ResourceData& serverResources) {
  const Progress flushed = kFlushed.Read(kNotRecorded);
  return flushed.coins != kNotRecorded && flushed == ProgressOf(serverResources);
}

void NetworkHelper::LogResponseProfile(const ResourceData* serverData) {
  if (serverData) LogProgress("Server", ProgressOf(*serverData));
  if (const auto local = LocalProgress()) LogProgress("Client", *local);
  // The line named PlayerPrefs shows the flushed snapshot, not the saved one.
  LogProgress("PlayerPrefs", kFlushed.Read(kNotRecorded));
}

}  // namespace ember
