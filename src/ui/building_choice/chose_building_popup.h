/// The panel on which the player picks a building's look.
#pragma once

#include "ui/popups/base_popup.h"

namespace ember {

class BaseButton;

// TODO(#6): the panel itself: its options with their prices, approving and cancelling, and its template.
class ChoseBuildingPopup : public BasePopup {
 public:
  /// Leaves the building as it was. A free choice hides it.
  Ref<BaseButton> CancelButton;

  /// Taps the first option for the player.
  virtual void SetDefault() {}
};

}  // namespace ember
