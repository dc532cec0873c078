/// The wheel of fortune: eight sectors, each with a prize, spun for free or for a watched video, which stops on the
/// sector that it pays.
#pragma once

#include "engine/core/event.h"
#include "engine/core/run_local.h"
#include "ui/popups/base_popup.h"

namespace ember {

// TODO(#9): the wheel, its spins and its prizes. [wheel]
class WheelOfFortune final : public BasePopup {
 public:
  /// Raised by the rewarded-video reward when a video for a spin was watched to its end.
  static inline RunLocal<Event<>> OnRewardedVideoWatched;
};

}  // namespace ember
