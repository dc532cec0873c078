/// The desktop's rewarded videos: a short placeholder popup that counts down. Watched to its end it earns the reward of
/// its placement; closed before, it earns nothing. A video is ready once the service has started and while the scene
/// in front can show the placeholder.
#pragma once

#include <string>

#include "social/services/outside_services.h"

namespace ember {

class LocalVideos final : public RewardedVideoService {
 public:
  static constexpr const char* kPopupName = "VideoPlaceholderPopup";
  static constexpr int kNoPlaceholder = 509;
  static constexpr int kNotStarted = 510;

  void Start(const std::string& applicationKey) override;
  bool IsAvailable() const override;
  void Show(const std::string& placement) override;
  void OnPause(bool isPaused) override;

 private:
  bool _started = false;
};

}  // namespace ember
