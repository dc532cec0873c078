/// The developer information of the settings window: the app's version and who the player is on the game server.
#pragma once

#include "ui/popups/base_popup.h"

namespace ember {

class UiText;

class DevInfoPopup final : public BasePopup {
 public:
  DevInfoPopup() { _isNeedKill = true; }

  void Describe(Fields& fields) override;

 private:
  void OnOpenAction() override;

  Ref<UiText> _version;
  Ref<UiText> _humanId;
  Ref<UiText> _fbId;
  Ref<UiText> _UID;
  /// The lines that hold the social id and the human id.
  Ref<Node> _fbIdLine;
  Ref<Node> _humanIdLine;
};

}  // namespace ember
