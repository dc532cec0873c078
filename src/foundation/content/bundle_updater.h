/// The update of one bundle: finds the newest build for this app, fetches it through the cache, checks and applies it.
/// When the network, the disk space or the new build lets it down, the build that was applied last is taken from the
/// cache. Every way ends, and at worst leaves the content that the game already has.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/bundle_cache.h"
#include "engine/routines/routine.h"

namespace ember {

/// Hears what is being downloaded, in the player's words, and how much of it has come, from 0 to 1.
using DownloadProgress = std::function<void(const std::string& title, float fraction)>;

class BundleUpdater final {
 public:
  /// `bundleName` is that of a built-in version record. `onProgress` may be empty.
  static Routine LoadAssetBundleFromServerWithCache(std::string bundleName, DownloadProgress onProgress,
                                                    double timeoutSeconds);

 private:
  BundleUpdater(std::string bundleName, DownloadProgress onProgress, double timeoutSeconds);

  // Each of these stages hands over to the next, or ends the update.
  Routine Run();
  Routine UpdateFromCompanionFile();
  Routine UpdateTo(std::string hashText);
  Routine Download(BundleHash hash);
  Routine Finish(BundleHash hash);
  Routine TryLocalBundle();

  Routine CheckFreeSpace(bool* isEnough) const;
  /// True when it was applied, or is not needed.
  bool ReceiveBundle(const std::optional<BundleArchive>& bundle) const;

  HttpRequest RequestFor(std::string url, HttpMethod method = HttpMethod::Get) const;
  void SendBundleRequest(BundleHash hash);
  std::optional<BundleHash> LastAppliedHash() const;
  void DropStaleBuilds(const BundleHash& newest) const;

  std::string _bundleName;
  DownloadProgress _onProgress;
  double _timeoutSeconds;
  std::string _url;
  std::unique_ptr<BundleTransfer> _request;
};

}  // namespace ember
