/// Reports the launch and a few milestones to the install-attribution service. It needs no readiness, and reports from
/// developers' devices too.
#pragma once

#include <string>

#include "engine/assets/asset_pack.h"
#include "engine/core/object.h"

namespace ember {

/// The asset "config/Attribution".
class AttributionSettings final : public DataAsset {
 public:
  std::string DeveloperKey;
  std::string AppId;

  void Describe(Fields& fields) override;
};

class AFManager final : public Object {
 public:
  AFManager();

  /// Hands the push tokens on, by which the service notices that the game was removed.
  void SubscribeOnTokenReceive();
  void OnTokenReceived(const std::string& token);

  /// `level` is the one that the win has opened. Only some are milestones.
  void LevelCompleted(int level);
  void TrackProgress(const std::string& levelNum, bool isWin);
  void CompleteRegistration();
  void TrackRewardForVideo(const std::string& placementId);
};

}  // namespace ember
