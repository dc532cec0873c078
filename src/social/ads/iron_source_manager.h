/// Rewarded videos. Whoever asks for one sets `VideoType` on the manager's entity, which gets `VideoWatched` when the
/// video has paid.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace ember {

class Contexts;
class GameConfigManager;

// TODO(#9): show the videos and report how they end; have `MusicPlayer` pass on the app's pauses. [videos]
class IronSourceManager final : public Object {
 public:
  IronSourceManager(Contexts& /*contexts*/, const GameConfigManager& /*gameConfig*/) {}

  bool IsVideoAvailable() const { return false; }
  void ShowRewardedVideo(const std::string& /*placement*/) {}
};

}  // namespace ember
