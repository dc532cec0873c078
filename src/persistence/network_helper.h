/// Helpers of the server session.
///
/// The progress markers are preferences that tell, at the next login, whose progress is newer: they hold the coins,
/// stars and level of the last local save and of the last confirmed flush, with -1 for "never recorded". While the
/// player's progress is not loaded, nothing is recorded.
#pragma once

namespace ember {

struct ResourceData;

class NetworkHelper final {
 public:
  /// 1 once anything has been saved on this device.
  static constexpr char kSaveWasHereKey[] = "save_was_here";
  /// 0 while a saved change of coins, stars or level has not been confirmed by the server, else 1.
  static constexpr char kCorrectFlushKey[] = "is_correct_last_flush";

  /// Sets the markers that are missing to -1.
  static void CheckExistPrefs();
  /// Records the player's values as saved.
  static void DoSaveSyncComponents();
  /// Records the player's values as held by the server.
  static void SetSucessfullFlushComponents();
  /// Sets the markers of the last confirmed flush back to -1.
  static void ForgetSucessfullFlush();

  /// Whether the player has coins, stars and a level.
  static bool HasLocalSyncComponents();
  /// Whether the player's values differ from those of an earlier save.
  static bool IsNeedCheckCorrectFlush();
  /// Whether the player's values differ from the server's.
  static bool IsUnSyncComponents(const ResourceData& serverResources);
  /// Whether the server holds just what this device flushed last.
  static bool IsOnlyMyProgress(const ResourceData& serverResources);

  /// Writes the server's values, if there are any, the player's and the last flushed ones to the server log.
  static void LogResponseProfile(const ResourceData* serverData);
};

}  // namespace ember
