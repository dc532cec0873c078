/// Helpers of the server session.
///
/// The progress markers are preferences that tell, at the next login, whose progress is newer: they hold the coins,
/// stars and level of the last local save and of the last confirmed flush, with -1 for "never recorded". While the
/// player's progress is not loaded, nothing is recorded.
///
/// Settings files are fetched from the content server on the `CoroutineHelper`. An answer that cannot be read counts as
/// a failed request. With `tryForInfinity` a failed request is repeated every second; without it `fail`, which may be
/// empty, hears why, and does so before the call returns when the device is offline.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/data/json_mapper.h"
#include "engine/routines/routine.h"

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
  /// Records progress that replaced the device's with the server's as saved here and as held by the server: the next
  /// login finds that both sides agree, and a change made after it counts as this device's own.
  static void SetTakenFromServerComponents(const ResourceData& taken);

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
  /// After a profile reply: the settings window's social buttons may be pressed again.
  static void DoSyncAfterGetProfileResponse();

  using TextHandler = std::function<void(const std::string&)>;
  /// Hands on what was read.
  using Delivery = std::function<void()>;
  /// Reads an answer, and throws when it cannot.
  using Parser = std::function<Delivery(const std::string&)>;

  /// A JSON file, which must have come within a second.
  template <class T>
  static void GetCDNData(std::string path, std::function<void(const T&)> action, TextHandler fail,
                         bool tryForInfinity) {
    Start(GetCDNDataIEnum<T>(std::move(path), std::move(action), std::move(fail), tryForInfinity));
  }
  template <class T>
  static Routine GetCDNDataIEnum(std::string path, std::function<void(const T&)> action, TextHandler fail,
                                 bool tryForInfinity) {
    Parser parse = [action = std::move(action), path](const std::string& text) {
      return [action, record = std::make_shared<T>(FromJson<T>(text, path))] { action(*record); };
    };
    return Fetch(std::move(path), std::move(parse), std::move(fail), tryForInfinity, TimeSpan::FromSeconds(1));
  }

  /// A file's text as it is. These wait for a slow answer.
  static void GetCDNDataString(std::string path, TextHandler action, TextHandler fail, bool tryForInfinity);
  static Routine GetCDNDataIEnumString(std::string path, TextHandler action, TextHandler fail, bool tryForInfinity);
  /// The same, for a text that has a reader of its own.
  static void GetCDNDocument(std::string path, Parser parse, TextHandler fail, bool tryForInfinity);

 private:
  static void Start(Routine request);
  static Routine Fetch(std::string path, Parser parse, TextHandler fail, bool tryForInfinity,
                       std::optional<TimeSpan> limit);
};

}  // namespace ember
