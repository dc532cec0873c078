/// What an event's state means, in a few words; its close control goes back to the event's popup.
#pragma once

#include <string>
#include <vector>

#include "ui/popups/base_popup.h"

namespace ember {

class UiText;

class EventInfoPopup final : public BasePopup {
 public:
  EventInfoPopup() { _isNeedKill = true; }

  /// The popup to go back to.
  std::string popupName;
  /// Localization keys, one for each state.
  std::vector<std::string> descriptionTexts;
  Ref<UiText> descriptionElement;

  /// A state without a text keeps the one shown.
  void SetState(int state);
  /// Closes this popup and opens `popupName`.
  void OnCloseButton();

  /// Also lists the action "OnCloseButton".
  void Describe(Fields& fields) override;

 private:
  void OpenPopup();
};

}  // namespace ember
