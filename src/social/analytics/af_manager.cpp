/*
 * Starts the attribution service with the keys from the settings asset and turns game moments into
 * named events with text parameters. All calls go through `Backend`, which needs `OutsideServices`
 * to hold an attribution service already.
 */
#include "social/analytics/af_manager.h"

#include "engine/assets/asset_ref.h"
#include "engine/core/engine_log.h"
#include "engine/core/run_local.h"
#include "engine/data/field_types.h"
#include "foundation/log.h"
#include "social/services/outside_services.h"

namespace ember {
namespace {

constexpr int kLastEarlyLevel = 10;
constexpr int kMilestones[] = {15, 28};

AttributionService& Backend() { return *Service<OutsideServices>().attribution; }

}  // namespace

void AttributionSettings::Describe(Fields& fields) {
  fields("DeveloperKey", DeveloperKey);
  fields("AppId", AppId);
}

AFManager::AFManager() {
  Log::Message("AFManager start");
  const AssetRef<AttributionSettings> settings("config/Attribution");
  Backend().Start(settings->DeveloperKey, settings->AppId);
  Log::Message("AFManager init");
}

void AFManager::SubscribeOnTokenReceive() {
  // The token comes from the analytics service and is passed to the attribution service, so both
  // must exist.
  Service<OutsideServices>().analytics->TokenReceived.Add(this, &AFManager::OnTokenReceived);
}

void AFManager::OnTokenReceived(const std::string& token) {
  EngineLog::Message("OnTokenReceived");
  Backend().SetUninstallToken(token);
}

void AFManager::LevelCompleted(int level) {
  const std::string number = std::to_string(level);
  // Levels up to 10 share one event name and differ by parameter, while 15 and 28 each have a name
  // of their own, such as "af_level_achieved_15". Level 12 sends nothing.
  if (level <= kLastEarlyLevel) Backend().SendEvent("af_level_achieved", {{"af_level", number}});
  for (const int milestone : kMilestones) {
    if (level == milestone) Backend().SendEvent("af_level_achieved_" + number, {{"af_level", number}});
  }
}

void AFManager::TrackProgress(const std::string& levelNum, bool isWin) {
  Backend().SendEvent("Progress", {{"Level", levelNum}, {"Status", isWin ? "win" : "lose"}});
}

void AFManager::CompleteRegistration() { Backend().SendEvent("af_complete_registration", {{"af_success", "1"}}); }

void AFManager::TrackRewardForVideo(const std::string& placementId) {
  Backend().SendEvent("RV_finish", {{"Placement", placementId}});
}

}  // namespace ember
