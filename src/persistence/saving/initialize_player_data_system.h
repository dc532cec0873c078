/// Fills the player's context from the saved files, once in a run. A file that is missing or cannot be read gives what
/// a new player has. The quests, the characters and the player's name are loaded by their owners.
///
/// Resources that cannot be read are set aside, and the markers then tell the next login that this device has no
/// progress of its own.
#pragma once

#include "engine/entities/system.h"

namespace ember {

class Contexts;
struct ResourceData;

class InitializePlayerDataSystem final : public System {
 public:
  explicit InitializePlayerDataSystem(Contexts& contexts) : _contexts(contexts) {}

  void Initialize() override;

  /// Loads even when the progress has been loaded before.
  static void InitializeInternal(Contexts& contexts);
  /// Puts the resources into the player's components, with the boosters' locks from their file.
  static void UpdatePlayerData(ResourceData resourceData);
  /// Turns the boosters that the game no longer offers into pre-level ones.
  static void ConvertDisabledBoosters(ResourceData& data);

  /// Wipes the saves and the preferences, but not who the player is: the user id, the social id and the session. One
  /// that was missing is empty afterwards.
  static void ClearAll();

 private:
  Contexts& _contexts;
};

}  // namespace ember
