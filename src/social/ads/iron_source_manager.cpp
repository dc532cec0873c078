/*
 * Stands between the game and the video service. The constructor subscribes to the service's
 * events, `ShowRewardedVideo` passes requests on, and the callbacks write to the log. Only the
 * reward callback changes game state: it marks the ads entity and tells the attribution manager.
 * The service is looked up anew for each request, and its absence is allowed for throughout.
 */
#include "social/ads/iron_source_manager.h"

#include <fmt/format.h>

#include "ecs/contexts.h"
#include "ecs/contexts/plugins_context.h"
#include "engine/core/engine_log.h"
#include "foundation/config/game_config_manager.h"
#include "social/analytics/af_manager.h"
#include "social/services/outside_services.h"

namespace ember {

IronSourceManager::IronSourceManager(Contexts& contexts, const GameConfigManager& gameConfig) : _contexts(contexts) {
  RewardedVideoService* videos = Videos();
  // Without a service nothing is subscribed or started; later questions answer that no video is
  // available, and requests end with their log line.
  if (!videos) return;
  videos->Opened.Add(this, &IronSourceManager::RewardedVideoAdOpenedEvent);
  videos->Closed.Add(this, &IronSourceManager::RewardedVideoAdClosedEvent);
  videos->AvailabilityChanged.Add(this, &IronSourceManager::RewardedVideoAvailabilityChangedEvent);
  videos->Started.Add(this, &IronSourceManager::RewardedVideoAdStartedEvent);
  videos->Ended.Add(this, &IronSourceManager::RewardedVideoAdEndedEvent);
  videos->Rewarded.Add(this, &IronSourceManager::RewardedVideoAdRewardedEvent);
  videos->ShowFailed.Add(this, &IronSourceManager::RewardedVideoAdShowFailedEvent);
  // Starting comes after the subscriptions, so that an event raised during the start already finds
  // its listeners.
  videos->Start(gameConfig.AndroidiId());
}

// The pointer is borrowed: `OutsideServices` keeps the ownership.
RewardedVideoService* IronSourceManager::Videos() { return Service<OutsideServices>().videos.get(); }

bool IronSourceManager::IsVideoAvailable() const {
  const RewardedVideoService* videos = Videos();
  return videos && videos->IsAvailable();
}

void IronSourceManager::ShowRewardedVideo(const std::string& placement) {
  EngineLog::Message("ADS ShowRewardedVideo for " + placement);
  if (RewardedVideoService* videos = Videos()) videos->Show(placement);
}

void IronSourceManager::RewardedVideoAdOpenedEvent() { EngineLog::Message("ADS Callback RewardedVideoAdOpenedEvent"); }

void IronSourceManager::RewardedVideoAdClosedEvent() { EngineLog::Message("ADS Callback RewardedVideoAdClosedEvent"); }

void IronSourceManager::RewardedVideoAvailabilityChangedEvent(bool available) {
  // The news is only logged. `IsVideoAvailable` asks the service itself, so there is no stored
  // flag to keep in step.
  EngineLog::Message(fmt::format("ADS Callback RewardedVideoAvailabilityChangedEvent: {}", available));
}

void IronSourceManager::RewardedVideoAdStartedEvent() {
  EngineLog::Message("ADS Callback RewardedVideoAdStartedEvent");
}

void IronSourceManager::RewardedVideoAdEndedEvent() { EngineLog::Message("ADS Callback RewardedVideoAdEndedEvent"); }

void IronSourceManager::RewardedVideoAdRewardedEvent(const std::string& placement) {
  EngineLog::Message("ADS Callback RewardedVideoAdRewardedEvent");
  PluginsContext& plugins = _contexts.plugins;
  // This flag is what the asker waits for, and it is set before the tracking. Each step has its
  // own check, so a missing attribution manager does not cost the player the reward.
  if (const Ref<PluginsEntity> ads = plugins.ironSourceAdsEntity()) ads->SetVideoWatched(true);
  if (plugins.hasAF() && plugins.aF().value) plugins.aF().value->TrackRewardForVideo(placement);
}

void IronSourceManager::RewardedVideoAdShowFailedEvent(int code, const std::string& description) {
  EngineLog::Message(
      fmt::format("ADS Callback RewardedVideoAdShowFailedEvent. Code: {} + Desc: {}", code, description));
  EngineLog::Message(fmt::format("IS ADS AVAILABLE: {}", IsVideoAvailable()));
}

}  // namespace ember
