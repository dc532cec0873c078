/*
 * Runs the content update as a routine beside the repeated version test. The manifest is fetched
 * first, because the builds are looked up in it; then the bundles are updated one after another,
 * the collection's overrides are run once, the calendar is requested and the callback is called. A
 * manifest that does not come or cannot be read leaves the earlier one in use, and the bundles are
 * still gone through.
 */
#include "foundation/content/content_updater.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/engine_log.h"
#include "events/calendar/events_calendar.h"
#include "events/calendar/mini_event_data.h"
#include "foundation/bundles/bundles_collection.h"
#include "foundation/content/bundles_config.h"
#include "foundation/content/content_paths.h"
#include "foundation/coroutine_helper.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "foundation/web/http.h"
#include "persistence/network_helper.h"

namespace ember {
namespace {

// A failed request and a body that does not parse both give nothing, so the caller has one case to
// handle; only the second is logged here.
std::optional<BundlesConfig> ReadManifest(const HttpResponse& response) {
  try {
    if (response.IsSuccess()) return FromJson<BundlesConfig>(response.body, BundlesConfig::FileNameWithExt());
  } catch (const DataError& error) {
    EngineLog::Warning(fmt::format("The manifest was refused: {}", error.what()));
  }
  return std::nullopt;
}

// The routine owns its share of the calendar while it waits. The flag is set last, so whoever sees
// it finds the calendar already attached.
Routine AttachCalendar(std::shared_ptr<EventsCalendar> calendar) {
  PlayerDataContext& playerData = Contexts::sharedInstance().playerData;
  // The bundled content can answer before the saves have been read.
  co_await WaitUntil([&] { return playerData.hasMiniEventsListData(); });
  const std::shared_ptr<MiniEventsListData> events = playerData.miniEventsListData().value;
  events->SetCalendar(std::move(calendar));
  playerData.ReplaceMiniEventsListData(events);
  *ContentUpdater::CalendarHasUpdated = true;
}

NetworkHelper::Delivery ReadCalendar(const std::string& text) {
  auto calendar = std::make_shared<EventsCalendar>();
  // Parsing comes before the delivery is made, so a text that makes it throw never reaches the
  // player's events.
  calendar->Parse(text);
  return [calendar] { CoroutineHelper::Instance().StartRoutine(AttachCalendar(calendar)); };
}

}  // namespace

void ContentUpdater::OnCreate() {
  // Whatever was read or received earlier in the run is dropped, and the next use reads the files
  // again.
  BundlesConfig::SetLocalInstance(std::nullopt);
  BundlesConfig::SetServerInstance(std::nullopt);
}

void ContentUpdater::OnStart() { GetNode().MakePersistent(); }

void ContentUpdater::InitializeRequest(std::function<void()> cb, DownloadProgress loadingCB) {
  EngineLog::Message("Start Content Updater");
  CoroutineHelper::Instance().StartRoutine(UpdateCoroutine());
  // The routine is static and gets the timeout by value, so it does not need this updater to live
  // until the end.
  CoroutineHelper::Instance().StartRoutine(LoadAssetBundles(std::move(cb), std::move(loadingCB), timeoutSeconds));
}

Routine ContentUpdater::LoadAssetBundles(std::function<void()> onCompleteLoading, DownloadProgress onLoadingProcess,
                                         double timeoutSeconds) {
  BundlesCollection& bundles = BundlesCollection::SharedInstance();
  co_await LoadBundleConfig(timeoutSeconds);
  for (const std::shared_ptr<BundleVersionAsset>& record : bundles.VersionAssets) {
    co_await BundleUpdater::LoadAssetBundleFromServerWithCache(record->Id, onLoadingProcess, timeoutSeconds);
  }
  bundles.OverrideAll();
  // This only starts the request, so the callback below does not wait for the calendar.
  GetMiniEvents();
  if (onCompleteLoading) onCompleteLoading();
}

Routine ContentUpdater::LoadBundleConfig(double timeoutSeconds) {
  const auto transfer = SendHttp({.url = ContentPaths::GetPathToConfig(), .timeoutSeconds = timeoutSeconds});
  co_await UntilDone(*transfer);
  std::optional<BundlesConfig> manifest = ReadManifest(transfer->Response());
  if (!manifest) {
    EngineLog::Message("LoadBundleConfig. Request or network error. ");
    co_return;
  }
  EngineLog::Message("LoadBundleConfig. BundlesConfig was downloaded.");
  BundlesConfig::SetServerInstance(std::move(manifest));
  // Saving can throw `FileError`. It comes after the manifest was set, so this run uses the new
  // one even if it could not be kept for the next.
  Guard("saving the manifest", [] { Extensions::Save(BundlesConfig::ServerInstance(), Paths::BundlesConfig()); });
}

void ContentUpdater::GetMiniEvents() {
  NetworkHelper::GetCDNDocument(ContentPaths::GetSettingCDN() + "events_calendar_v2.dat", &ReadCalendar, {}, true);
}

void ContentUpdater::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("timeoutSeconds", timeoutSeconds);
}

}  // namespace ember
