/// The small button that opens an event's information popup, showing what the event's state means.
#pragma once

#include <string>

#include "ui/buttons/base_button.h"

namespace ember {

class EventInfoPopupButton final : public BaseButton {
 public:
  std::string eventName;
  /// The information popup.
  std::string popupInfoName;
  int state = 0;

  /// Ties the button to an event, and injects it if it is not yet.
  void Init(const std::string& event, Contexts& contexts);
  void SetState(int value) { state = value; }
  /// Closes every popup and opens the information popup in the present state.
  void OnInfoButtonClick();

  /// Also lists the action "OnInfoButtonClick".
  void Describe(Fields& fields) override;
};

}  // namespace ember
