/// The button that leaves the friends' side of the lives: it closes its own popup, then whatever the lives button of
/// the top panel opened, or else the lives popup.
#pragma once

#include "economy/lives/more_lives_popup.h"
#include "ui/buttons/popup_button.h"

namespace ember {

class CloseInviteFriendsPopup final : public PopupButton<MoreLivesPopup> {
 public:
  static constexpr const char* kLivesButtonName = "LivesTopPanelButton";

 protected:
  void ClickAction() override;
};

}  // namespace ember
