/*
 * Shows a popup whose texts and confirm action depend on one mode. Choosing the mode publishes it
 * to the input context, sets the texts and starts a short wait, after which the popup opens and
 * looks at the rows it has been given. Those rows are found again under the root each time, so
 * nothing here has to follow their coming and going. Confirming gathers the ids of the chosen rows
 * into a new input entity and closes the popup.
 */
#include "social/friends/ask_facebook_lives.h"

#include <fmt/format.h>

#include "economy/lives/more_lives_popup.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/social_context.h"
#include "engine/core/type_name.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_toggle.h"
#include "engine/widgets/ui_text.h"
#include "foundation/coroutine_helper.h"
#include "foundation/text/localization_wrapper.h"
#include "social/analytics/firebase_manager.h"
#include "social/friends/facebook_toggle.h"
#include "ui/buttons/base_button.h"

namespace ember {
namespace {

// The key is the mode's name followed by the suffix, so AskLives with "TitleKey" looks up
// "AskLivesTitleKey" in "GUI". Renaming a mode therefore changes its text keys. Without a
// localization service the key itself is shown.
std::string ModeText(const Contexts& contexts, FacebookMessageType type, std::string_view suffix) {
  const Ref<LocalizationWrapper> texts = contexts.Localization();
  const std::string key = fmt::format("{}{}", EnumName(type), suffix);
  return texts ? texts->GetText(key, "GUI") : key;
}

// Takes direct children of the root only, and skips those that carry no FacebookToggle.
std::vector<FacebookToggle*> Rows(const Node& root) {
  std::vector<FacebookToggle*> rows;
  for (Node* child : root.Children()) {
    if (FacebookToggle* row = child->Get<FacebookToggle>()) rows.push_back(row);
  }
  return rows;
}

}  // namespace

void AskFacebookLives::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("Root", Root);
  fields("FacebookTogglePrefab", FacebookTogglePrefab);
  fields("SelectAllToggle", SelectAllToggle);
  fields("AskOrSendButton", AskOrSendButton);
  fields("_title", _title);
  fields("_buttonText", _buttonText);
  fields("_warningText", _warningText);
  fields("_nonInteractableText", _nonInteractableText);
  fields("_invitationText", _invitationText);
  fields("_nonInteractableButton", _nonInteractableButton);
  fields("_friendsBack", _friendsBack);
}

void AskFacebookLives::DoAwake() {
  if (SelectAllToggle) SelectAllToggle->changed.Add(this, &AskFacebookLives::OnSelectionToggleChange);
  if (AskOrSendButton) AskOrSendButton->Clicked.Add(this, &AskFacebookLives::AskOrSendLivesButtonClick);
}

void AskFacebookLives::DoDestroy() {
  if (AskOrSendButton) AskOrSendButton->Clicked.RemoveAll(this);
}

void AskFacebookLives::SetType(FacebookMessageType type) {
  _type = type;
  InputContext& input = _contexts->input;
  // An earlier mode is removed first, so that the component is added anew even when the same mode
  // is chosen twice.
  if (input.hasFacebookMessageType()) input.RemoveFacebookMessageType();
  input.SetFacebookMessageType(type);

  const std::string buttonText = ModeText(*_contexts, type, "ButtonKey");
  if (_title) _title->text = ModeText(*_contexts, type, "TitleKey");
  if (_buttonText) _buttonText->text = buttonText;
  if (_nonInteractableText) _nonInteractableText->text = buttonText;
  if (_invitationText) {
    if (UiText* text = _invitationText->Get<UiText>()) text->text = buttonText;
  }
  if (_warningText) _warningText->text = ModeText(*_contexts, type, "WarningKey");
  if (SelectAllToggle) SelectAllToggle->isOn = false;
  CoroutineHelper::Instance().StartRoutine(OpenAskDelay());
}

// OnOpenAction decides by the rows present at that moment. Opening without the wait could find
// none yet and show the invitation in place of the list.
Routine AskFacebookLives::OpenAskDelay() {
  co_await NextFrame{};
  co_await NextFrame{};
  _contexts->FindOrCreatePopup<AskFacebookLives>().SetOpen(true);
}

void AskFacebookLives::OnOpenAction() {
  BasePopup::OnOpenAction();
  // A missing root counts as an empty list. The two groups of nodes below are switched in
  // opposition, so either the invitation or the list with its buttons is seen.
  const bool isEmpty = !Root || Rows(*Root).empty();
  if (_nonInteractableButton) _nonInteractableButton->SetActive(isEmpty);
  if (_invitationText) _invitationText->SetActive(isEmpty);
  if (AskOrSendButton) AskOrSendButton->GetNode().SetActive(!isEmpty);
  if (SelectAllToggle) SelectAllToggle->GetNode().SetActive(!isEmpty);
  if (_friendsBack) _friendsBack->SetActive(!isEmpty);
  _contexts->FindOrCreatePopup<MoreLivesPopup>().SetClose(true);
}

void AskFacebookLives::OnSelectionToggleChange(bool state) {
  if (!Root) return;
  for (FacebookToggle* row : Rows(*Root)) {
    if (row->Toggle) row->Toggle->isOn = state;
  }
}

// A row counts when its switch is on and its friend's entity is still there. With nothing chosen
// the request is still made, with an empty list. The analytics event marks the press itself,
// before any request has gone out, and asking for lives reports none here.
void AskFacebookLives::AskOrSendLivesButtonClick() {
  std::vector<std::string> ids;
  if (Root) {
    for (const FacebookToggle* row : Rows(*Root)) {
      if (row->Toggle && row->Toggle->isOn && row->SocialEntity) ids.push_back(row->SocialEntity->friendId().value);
    }
  }
  if (FirebaseManager* analytics = Analytics()) {
    if (_type == FacebookMessageType::SendLives) analytics->LivesActionEvent(LivesAction::send_hearts);
    if (_type == FacebookMessageType::AcceptLives) analytics->LivesActionEvent(LivesAction::get_hearts);
  }
  InputContext& input = _contexts->input;
  // A mode that nobody has taken yet gives way to the request.
  if (input.hasFacebookMessageType()) input.RemoveFacebookMessageType();
  InputEntity& request = input.CreateEntity();
  // The ids first, so that the request never looks like a change of mode.
  request.AddFriendsIds(std::move(ids));
  // The type comes from the popup's own copy, since the mode in the input context has just been
  // removed.
  request.AddFacebookMessageType(_type);
  Close();
}

}  // namespace ember
