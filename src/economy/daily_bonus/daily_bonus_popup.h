/// The daily bonus: a gift for each of seven days in a row, today's to be claimed.
#pragma once

#include "engine/core/event.h"
#include "engine/core/run_local.h"
#include "ui/popups/base_popup.h"

namespace ember {

// TODO(#9): the days, today's gift and its claim; the reward windows already raise `DailyObtainedEvent`. [daily]
class DailyBonusPopup final : public BasePopup {
 public:
  /// Raised by every reward window once it has credited its rewards, whatever opened it.
  static inline RunLocal<Event<>> DailyObtainedEvent;
};

}  // namespace ember
