/// The popup of lives between friends, in one of three modes: ask chosen friends for lives, send them lives, or accept
/// the lives that they have sent. The lives popup chooses the mode with `SetType`; the rows come from
/// `UpdateAskLivesPopupSystem`, and the confirm button hands the chosen friends to `SendAppRequestSystem`.
#pragma once

#include "engine/assets/asset_ref.h"
#include "social/facebook_message_type.h"
#include "ui/popups/base_popup.h"

namespace ember {

class BaseButton;
class FacebookToggle;
class UiText;
class UiToggle;

class AskFacebookLives final : public BasePopup {
 public:
  Ref<Node> Root;
  TemplateRef<FacebookToggle> FacebookTogglePrefab;
  Ref<UiToggle> SelectAllToggle;
  Ref<BaseButton> AskOrSendButton;
  Ref<UiText> _title;
  Ref<UiText> _buttonText;
  Ref<UiText> _warningText;
  Ref<UiText> _nonInteractableText;
  Ref<Node> _invitationText;
  Ref<Node> _nonInteractableButton;
  Ref<Node> _friendsBack;

  /// The rows are filled in the next frame, and the popup opens after them.
  void SetType(FacebookMessageType type);
  FacebookMessageType Type() const { return _type; }

  void Describe(Fields& fields) override;

 protected:
  void DoAwake() override;
  void OnOpenAction() override;
  void DoDestroy() override;

 private:
  void OnSelectionToggleChange(bool state);
  void AskOrSendLivesButtonClick();
  Routine OpenAskDelay();

  FacebookMessageType _type = FacebookMessageType::AskLives;
};

}  // namespace ember
