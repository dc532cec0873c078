/// Rewarded videos. Whoever asks for one sets `VideoType` on the manager's entity, which gets `VideoWatched` when the
/// video has paid. The manager speaks to the `RewardedVideoService` of `OutsideServices` and writes how each showing
/// goes into the engine's log.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace ember {

class Contexts;
class GameConfigManager;
class RewardedVideoService;

class IronSourceManager final : public Object {
 public:
  /// Starts the service with the configuration's key and listens to it.
  IronSourceManager(Contexts& contexts, const GameConfigManager& gameConfig);

  /// Whether a video is ready to be shown.
  bool IsVideoAvailable() const;
  /// Asks for a video whether one is ready or not; a caller that cares asks `IsVideoAvailable` first.
  void ShowRewardedVideo(const std::string& placement);

 private:
  static RewardedVideoService* Videos();

  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdEndedEvent();
  void RewardedVideoAdRewardedEvent(const std::string& placement);
  void RewardedVideoAdShowFailedEvent(int code, const std::string& description);

  Contexts& _contexts;
};

}  // namespace ember
