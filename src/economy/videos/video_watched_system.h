/// Pays a watched rewarded video in the town. Purposes that only a level can pay (more moves, the doubled win) pay
/// nothing here, nor does the offers' video.
#pragma once

#include "economy/videos/video_watched_system_base.h"

namespace ember {

class VideoWatchedSystem final : public VideoWatchedSystemBase {
 public:
  explicit VideoWatchedSystem(Contexts& contexts);

 private:
  void PayOwn(VideoType type) override;
};

}  // namespace ember
