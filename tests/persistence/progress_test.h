/// A fixture with a player whose progress is loaded, and the system that saves it.
#pragma once

#include <optional>
#include <string>

#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "foundation/paths.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/saving/initialize_player_data_system.h"
#include "persistence/saving/save_data_system.h"
#include "support/game/game_test.h"

namespace ember {

// Each test starts with progress loaded by the constructor. A run loads only once, so another load
// needs Restart first, as in RestartAndLoad.
class ProgressTest : public GameTest {
 public:
  ProgressTest() { Load(); }

  static PlayerDataContext& Player() { return contexts().playerData; }
  static BoosterData& Boosters() { return *Player().boosterData().value; }
  // Counts lent boosters as well as the player's own.
  static int Held(const char* booster) { return Boosters().GetInfo(booster)->Amount.Data(); }

  static void Load() { InitializePlayerDataSystem(contexts()).Initialize(); }
  void RestartAndLoad() {
    Restart();
    Load();
  }

  // Carries out the saves already asked for. SaveNow asks first, so a test of whether the game
  // itself asks must use SavePending.
  static void SavePending() { SaveDataSystem(contexts()).Execute(); }
  static void SaveNow(DataTypes types) {
    Player().Save(types);
    SavePending();
  }

  /// By their names in the data folder.
  std::optional<std::string> ReadFile(const std::string& name) { return platform.files.Read(PathOf(name)); }
  // Writes straight to the file, past the game's own saving, so the loaded player does not change.
  void WriteFile(const std::string& name, std::string_view text) { platform.files.Write(PathOf(name), text); }
  std::string PathOf(const std::string& name) const { return settings.dataFolder + "/" + name; }
};

}  // namespace ember
