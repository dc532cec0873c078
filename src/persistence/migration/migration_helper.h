/// Brings a save of the first generation up to date, with a letter to the player. One whose level is still in the game
/// keeps the progress. One who is beyond it is offered a fresh start with rewards, again and again until accepting.
#pragma once

#include <functional>

#include "engine/routines/routine.h"

namespace ember {

class Contexts;

/// Whether the quests may start, or the progress is being reset.
enum class MigrationState { MSContinue, MSBreak };

class MigrationHelper final {
 public:
  using Callback = std::function<void()>;

  /// The preference that is 1 while the reward for a reset is still to be paid.
  static constexpr const char* KeyMigrationReward = "pel_reward_migration_key";
  /// With a `BoosterType`'s name after it: the player's value that is 1 while that booster's lock must be worked out
  /// again from the level.
  static constexpr const char* KeyPrefixBoosterMigration = "migration_";

  /// Shows the letter that is due, if any, once the loading screen has gone. Its last yield is a `MigrationState`.
  static Routine CheckStateOfMigration(Contexts& contexts);

  /// Whether the save is an old one, within the game's levels or beyond them.
  static bool IsUnSyncLessLevels(const Contexts& contexts);
  static bool IsUnSyncMoreLevels(const Contexts& contexts);

  /// The letter that keeps the progress. Any callback may be empty.
  static void SimpleMail(Contexts& contexts, Callback onClose);
  /// The letter that offers the reset: `onClose` follows its acceptance, `onCloseAction` its refusal.
  static void HardMail(Contexts& contexts, Callback onClose = {}, Callback onCloseAction = {});

  /// Marks every booster's lock to be worked out again, and asks for a save.
  static void MigrationGame();
  /// Wipes the progress and logs out. `LogOutFinish` follows within a second, whatever the server does.
  static void StartResetProfile();
  /// Notes that the reward is due, and goes back to the start screen.
  static void LogOutFinish();
  static void RewardAndSave();
};

}  // namespace ember
