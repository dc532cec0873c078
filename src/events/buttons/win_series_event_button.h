/// The button of a win series: besides its countdown it shows the rewards of the step reached last.
#pragma once

#include "events/buttons/event_popup_button.h"

namespace ember {

class WinSeriesRewardElement;

class WinSeriesEventButton final : public EventPopupButton {
 public:
  Ref<WinSeriesRewardElement> element;

  /// Also shows the step reached, a frame later.
  void Initialize() override;

  void Describe(Fields& fields) override;

 protected:
  void ShowSavedState(const MiniEventData& data) override;
};

}  // namespace ember
