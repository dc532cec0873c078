/// Timelines as streams, which is how the game waits for one to end.
#pragma once

#include "engine/assets/asset_ref.h"
#include "engine/streams/stream.h"

namespace ember {

class TimelineAsset;
class TimelineDirector;

class PlayableExtensions final {
 public:
  /// Each subscription plays the timeline anew, and completes when it has run out or the director is stopped, which
  /// disabling it does too. Disposing leaves it playing. Without a director or a timeline it completes at once.
  static Stream PlayAsObservable(Ref<TimelineDirector> director, AssetRef<TimelineAsset> playableAsset);
  /// With the timeline that the director holds now.
  static Stream AsObservable(Ref<TimelineDirector> director);
};

}  // namespace ember
