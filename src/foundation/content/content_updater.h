/// Keeps the game current: a gate that stops an app which the server finds too old, and the update of the bundles and
/// the event calendar.
///
/// All of it runs on the `CoroutineHelper`, so a callback may be called after its scene has gone. Give the updater a
/// node of its own: that outlives its scene.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/run_local.h"
#include "engine/scene/behaviour.h"
#include "foundation/content/bundle_updater.h"

namespace ember {

class ContentUpdater final : public Behaviour {
 public:
  /// The settings file "version.api".
  struct VersionInfo {
    std::optional<std::string> version_in_store;
    std::optional<std::string> required_version;

    void Describe(Fields& fields);
  };

  /// Whether a calendar has been received in this run.
  static inline RunLocal<bool> CalendarHasUpdated;
  /// Whether the server demands a newer app. It is never taken back.
  static inline RunLocal<bool> _needVersionUpdate;

  /// Asks the server which app it requires. `action` may be empty, and hears whether a usable answer came. A demand
  /// shows as a message box that cannot be closed. With `waitForMain` a failed request is repeated, and the box waits
  /// for the town.
  static void TestVersion(std::function<void(bool)> action, bool waitForMain);

  /// Starts the update, and repeats the version test until it has had an answer. `cb` is always called, however the
  /// update went; the calendar may come later.
  void InitializeRequest(std::function<void()> cb, DownloadProgress loadingCB);

  /// Fetches the event calendar, for as long as that takes, and hands it to the player's events.
  static void GetMiniEvents();

  void Describe(Fields& fields) override;

  /// How long the server may stay silent about the manifest or a bundle.
  double timeoutSeconds = 5;

 private:
  void OnCreate() override;
  void OnStart() override;

  static Routine UpdateCoroutine();
  static Routine UpdatePopupCoroutine(bool waitForMain);
  static Routine LoadAssetBundles(std::function<void()> onCompleteLoading, DownloadProgress onLoadingProcess,
                                  double timeoutSeconds);
  static Routine LoadBundleConfig(double timeoutSeconds);

  /// Whether the last version test had no usable answer.
  static inline RunLocal<bool> _needVersionTest;
};

}  // namespace ember
