/*
 * Brings one bundle up to date and applies it. `Run` settles the address and the wanted hash,
 * `UpdateTo` decides whether to download, and `Finish` hands the result to `ReceiveBundle` and
 * records it. Several failures lead to `TryLocalBundle`, which asks for the last applied build
 * instead. The steps share `_request`, which holds one transfer at a time, and `_url`, which must
 * be set before the first bundle request.
 */
#include "foundation/content/bundle_updater.h"

#include <algorithm>

#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/core/strings.h"
#include "engine/engine.h"
#include "foundation/bundles/bundle_version_asset.h"
#include "foundation/content/bundle_check.h"
#include "foundation/content/bundles_config.h"
#include "foundation/content/companion_file.h"
#include "foundation/content/content_paths.h"
#include "foundation/content/update_texts.h"
#include "foundation/web/http.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace ember {
namespace {

constexpr float kReconnectSeconds = 3;
constexpr float kBytesPerMegabyte = 1 << 20;
/// Less than any free space.
constexpr float kUnknownSize = -1;

std::string Line(const std::string& text) { return "LoadAssetBundleFromServerWithCache. " + text; }

/// In megabytes.
float GetContentLength(const HttpResponse& response) {
  for (const auto& [name, value] : response.headers) {
    // The name is compared in lower case. A value of 5242880 gives 5 megabytes, and one that does
    // not parse is passed over.
    const std::optional<int> bytes = name == "content-length" ? ParseNumber<int>(value) : std::nullopt;
    if (bytes) return static_cast<float>(*bytes) / kBytesPerMegabyte;
  }
  return kUnknownSize;
}

}  // namespace

Routine BundleUpdater::LoadAssetBundleFromServerWithCache(std::string bundleName, DownloadProgress onProgress,
                                                          double timeoutSeconds) {
  EngineLog::Message("Start bundle asset loading process: " + bundleName);
  // The updater lives in this coroutine's frame, so it outlasts the steps awaited below. The name
  // is copied, not moved, because the handler still needs it.
  BundleUpdater updater(bundleName, std::move(onProgress), timeoutSeconds);
  try {
    co_await updater.Run();
  } catch (...) {
    ReportCurrentError("updating the bundle " + bundleName);
  }
}

BundleUpdater::BundleUpdater(std::string bundleName, DownloadProgress onProgress, double timeoutSeconds)
    : _bundleName(std::move(bundleName)), _onProgress(std::move(onProgress)), _timeoutSeconds(timeoutSeconds) {}

// No coroutine itself: it picks the next step and hands back that step's routine, which the caller
// awaits.
Routine BundleUpdater::Run() {
  if (BundlesConfig::LocalInstance().IsLocalVersionDominate(_bundleName)) {
    EngineLog::Message(Line("Local version dominate!"));
    return {};
  }
  std::optional<BundlePropertiesVersion> build;
  // Comes before the network test because `TryLocalBundle` also builds its request from `_url`. If
  // `build` is filled in, its hash serves and no companion file is requested.
  _url = ContentPaths::GetPathToBundle(_bundleName, build);
  if (!IsNetworkReachable()) {
    EngineLog::Error(Line("Not internet connection!"));
    return TryLocalBundle();
  }
  EngineLog::Message(Line("Request For Manifest."));
  return build ? UpdateTo(build->hash) : UpdateFromCompanionFile();
}

Routine BundleUpdater::UpdateFromCompanionFile() {
  const auto transfer = SendHttp(RequestFor(CompanionFile::PathFor(_url)));
  co_await UntilDone(*transfer);
  if (transfer->Response().IsSuccess()) {
    co_await UpdateTo(CompanionFile::ReadHashText(transfer->Response().body));
  } else {
    EngineLog::Error(Line("Manifest request is fail."));
    // Without a bundle this call just logs an error and returns false, so nothing is applied.
    ReceiveBundle(std::nullopt);
  }
}

Routine BundleUpdater::UpdateTo(std::string hashText) {
  EngineLog::Message(Line("Manifest was received."));
  const std::optional<BundleHash> hash = BundleHash::Parse(hashText);
  if (!hash) {
    EngineLog::Error(Line("Hash is INVALID: " + hashText));
    ReceiveBundle(std::nullopt);
    co_return;
  }
  EngineLog::Message(Line("Hash is valid.: " + hashText));
  // Done ahead of the space check, so that whatever it frees is counted there.
  DropStaleBuilds(*hash);

  // An absent last hash never equals a present one, so a first update goes on to the download. A
  // match skips the space check and the progress reports.
  if (hash == LastAppliedHash()) {
    EngineLog::Message(Line("Preffers have hash already."));
    SendBundleRequest(*hash);
    co_await UntilDone(*_request);
    co_await Finish(*hash);
    co_return;
  }

  // Filled in through the pointer; it stays valid during the wait because it lives in this
  // coroutine's frame.
  bool hasSpace = false;
  co_await CheckFreeSpace(&hasSpace);
  if (hasSpace) {
    co_await Download(*hash);
  } else {
    EngineLog::Error(Line("NO FREE SPACE FOR DOWNLOADING.: " + hashText));
    ReceiveBundle(std::nullopt);
    co_await TryLocalBundle();
  }
}

Routine BundleUpdater::Download(BundleHash hash) {
  const std::string title = UpdateText(_bundleName, "updates");
  SendBundleRequest(hash);
  while (!_request->IsDone()) {
    if (_onProgress) Guard("showing a download's progress", [&] { _onProgress(title, _request->Progress()); });
    if (!IsNetworkReachable()) {
      EngineLog::Warning(Line("Downloading progress. Internet Connection is lost. Waiting 3 sec"));
      co_await Seconds{kReconnectSeconds};
      // One grace period for each loss: if the network is back after the wait, the loop goes on
      // with the same transfer.
      if (!IsNetworkReachable()) {
        EngineLog::Error(Line("Downloading progress. Internet Connection is lost. Stopping."));
        co_await TryLocalBundle();
        co_return;
      }
    }
    co_await NextFrame{};
  }

  // A transfer that broke off is told apart from a whole answer that says no.
  if (_request->Response().networkError.empty()) {
    // An answer such as 404 also goes this way, and `Finish` reports it without trying the last
    // build.
    co_await Finish(hash);
  } else {
    EngineLog::Error(Line("Downloading progress FAIL.: " + ErrorText(_request->Response())));
    co_await TryLocalBundle();
  }
}

// Needs a finished `_request`. The hash is saved only after `ReceiveBundle` accepts the bundle, so
// a refused build never becomes the one that `TryLocalBundle` asks for.
Routine BundleUpdater::Finish(BundleHash hash) {
  if (!_request->Response().IsSuccess()) {
    EngineLog::Error(Line("Downloading is fail: " + ErrorText(_request->Response())));
    ReceiveBundle(std::nullopt);
    co_return;
  }
  EngineLog::Message(Line("Completed downloading or local: " + _bundleName));
  if (!ReceiveBundle(_request->TakeBundle())) {
    EngineLog::Message("Downloading bundle have a wrong version or not valid: " + _bundleName);
    co_await TryLocalBundle();
    co_return;
  }
  EngineLog::Message("Downloading bundle is ok: " + _bundleName);
  // Hash and link describe the same build, so they are changed as a pair.
  Prefs().ChangeTogether([&] {
    Prefs().SetString(ContentPaths::LastHashKey(_bundleName), hash.Text());
    Prefs().SetString(ContentPaths::LastLinkKey(_bundleName), _url);
  });
}

Routine BundleUpdater::TryLocalBundle() {
  EngineLog::Message("TryLocalBundle: " + ContentPaths::LastHashKey(_bundleName));
  co_await NextFrame{};
  const std::optional<BundleHash> hash = LastAppliedHash();
  if (!hash) co_return;

  EngineLog::Message(Line("Try with last hash: " + hash->Text()));
  SendBundleRequest(*hash);
  co_await UntilDone(*_request);
  // Calls `ReceiveBundle` directly, since `Finish` would come back here after a refusal and could
  // go round without end. The saved hash already names this build.
  if (_request->Response().IsSuccess()) ReceiveBundle(_request->TakeBundle());
}

Routine BundleUpdater::CheckFreeSpace(bool* isEnough) const {
  const auto transfer = SendHttp(RequestFor(_url, HttpMethod::Head));
  co_await UntilDone(*transfer);
  const HttpResponse& response = transfer->Response();
  if (!response.IsSuccess()) EngineLog::Error(fmt::format("error request [{0}, {1}]", _url, ErrorText(response)));

  // A failed request gives -1, so even 0 megabytes free passes and the download is still tried. A
  // known size must be strictly below the free space: 5 free does not admit exactly 5.
  const float size = response.IsSuccess() ? GetContentLength(response) : kUnknownSize;
  const std::int64_t free = CurrentPlatform().GetDevice().FreeDiskMegabytes(Engine::Current().Settings().dataFolder);
  *isEnough = static_cast<float>(free) > size;
}

bool BundleUpdater::ReceiveBundle(const std::optional<BundleArchive>& bundle) const {
  if (!bundle) {
    EngineLog::Error("ReceiveBundle. bundle == null");
    return false;
  }
  try {
    const std::shared_ptr<AssetPack> pack = bundle->Open(_bundleName);
    const auto version = pack->Load<BundleVersionAsset>("version");
    if (!version) {
      EngineLog::Error("ReceiveBundle. version == null");
      return false;
    }
    // Keeps a bundle from being applied under another's name; a difference in case alone is
    // accepted.
    if (!EqualsIgnoringCase(version->Id, _bundleName)) throw DataError(fmt::format("it is \"{}\"", version->Id));
    // Must stay ahead of `ApplyBundle`: a fault throws here, and the handler below turns it into
    // false before anything is applied.
    CheckBundle(*bundle);
    return BundlesConfig::LocalInstance().ApplyBundle(version.get(), pack);
  } catch (const std::exception& error) {
    EngineLog::Warning(fmt::format("The bundle {} was refused: {}", _bundleName, error.what()));
    return false;
  }
}

HttpRequest BundleUpdater::RequestFor(std::string url, HttpMethod method) const {
  // Each request gets the full timeout anew, so it does not limit the update as a whole.
  return {.url = std::move(url), .method = method, .timeoutSeconds = _timeoutSeconds};
}

void BundleUpdater::SendBundleRequest(BundleHash hash) {
  // Replaces and destroys the previous transfer, so take its bundle and read its response first.
  _request = std::make_unique<BundleTransfer>(BundleCache(_bundleName), std::move(hash), RequestFor(_url));
}

std::optional<BundleHash> BundleUpdater::LastAppliedHash() const {
  // A saved text that does not parse counts as no last build.
  return BundleHash::Parse(Prefs().GetString(ContentPaths::LastHashKey(_bundleName)));
}

void BundleUpdater::DropStaleBuilds(const BundleHash& newest) const {
  // The last applied build is kept beside the newest because it is the fallback if the new one
  // fails. With no last build, the newest simply stands twice.
  const std::array wanted{newest, LastAppliedHash().value_or(newest)};
  BundleCache(_bundleName).KeepOnly(wanted);
}

}  // namespace ember
