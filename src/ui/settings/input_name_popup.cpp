/*
 * Every update counts the word characters in the field and swaps the confirm button with its grey
 * twin to match. A confirmed name is checked again for length and bad words, then trimmed, put
 * into the player data and written to disk. Both ways out call `CheckStartGame` before `Close`,
 * since it acts only while this popup still counts as open.
 */
#include "ui/settings/input_name_popup.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/strings.h"
#include "engine/input/player_input.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/controls/ui_text_input.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "ui/buttons/base_button.h"
#include "ui/root/popup_shadow.h"
#include "ui/settings/profanity_filter.h"

namespace ember {
namespace {

constexpr int kFewestWordCharacters = 4;

}  // namespace

void InputNamePopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("InputField", InputField);
  fields("OkButton", OkButton);
  fields("CloseButton", CloseButton);
  fields("MinNameLength", MinNameLength);
  fields("OkButtonObj", OkButtonObj);
  fields("DisableButtonObj", DisableButtonObj);
  fields("CloseButtonObj", CloseButtonObj);
  fields("_filter", _filter);
}

void InputNamePopup::DoAwake() {
  ShowButtons();
  OkButton->Clicked.Add(this, &InputNamePopup::OnOkClick);
  CloseButton->Clicked.Add(this, &InputNamePopup::OnCloseClick);
}

void InputNamePopup::OnOpenAction() {
  BasePopup::OnOpenAction();
  InputField->text.clear();
  autoStartInputField = true;
  ShowButtons();
}

void InputNamePopup::OnUpdate() {
  ShowButtons();
  if (Inputs().WasPressed(InputKey::Enter)) OkButton->Button->Submit();
  // Reading the flag also clears it, so the field is focused once for each opening and not on
  // every update.
  if (std::exchange(autoStartInputField, false)) InputField->Focus();
}

void InputNamePopup::ShowButtons() {
  // Characters count here, not bytes, and spaces do not: "A b c" has three and leaves the button
  // grey.
  const bool isLongEnough =
      std::ranges::count_if(DecodeUtf8(InputField->text), IsWordCharacter) >= kFewestWordCharacters;
  OkButtonObj->SetActive(isLongEnough);
  DisableButtonObj->SetActive(!isLongEnough);
  // Before injection there is no player data to ask, and the close button is shown.
  CloseButtonObj->SetActive(!_contexts || _contexts->playerData.hasPlayerName());
}

void InputNamePopup::OnOkClick() {
  // With the default of 3, a name needs at least four characters to pass.
  if (std::ssize(DecodeUtf8(InputField->text)) <= MinNameLength || _filter->ContainsBadWord(InputField->text)) return;
  const std::string name(Trim(InputField->text));
  InputField->text = name;
  Log::MessageFormat("Name chosen: {0}", name);
  _contexts->playerData.ReplacePlayerName(name);
  CheckStartGame();
  Close();
  FileManager::WriteTextToFile(Paths::PlayerNameFilePath(), name);
}

void InputNamePopup::OnCloseClick() {
  CheckStartGame();
  InputField->text.clear();
  Close();
}

void InputNamePopup::CheckStartGame() {
  GameUIContext& ui = _contexts->gameUI;
  // On a second click, while it is on its way out, the one open popup would be another.
  if (!Entity->isOpen() || !ui.hasPopupShadow()) return;
  // A count of 1 is this popup itself, so none is left for the shadow to lie under.
  if (ui.Group(GameUIMatcher::AllOf(GameUIMatcher::Instance(), GameUIMatcher::Open())).Count() == 1)
    ui.popupShadow().value->Hide();
}

}  // namespace ember
