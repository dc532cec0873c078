#include "ui/popups/letter_migration_popup.h"

#include "engine/core/error.h"
#include "engine/core/run_local.h"
#include "engine/scene/scene_manager.h"

namespace ember {

bool LetterMigrationPopup::ShowSimply(Callback onClose, bool isCloseOnCLick) {
  LetterMigrationPopup* letter = GetInstanceMessageBox();
  if (!letter) throw MissingError("The scene has no LetterMigrationPopup");
  // TODO(#4): answer an earlier showing, and show the letter with its layouts, rewards, sounds and timelines.
  letter->_OnCloseAction = std::move(onClose);
  letter->_IsCloseOnClick = isCloseOnCLick;
  return true;
}

bool LetterMigrationPopup::ShowHard(Callback onClose, Callback onCloseCancel) {
  ShowSimply(std::move(onClose), true);
  GetInstanceMessageBox()->_OnCloseCancelAction = std::move(onCloseCancel);
  return true;
}

LetterMigrationPopup* LetterMigrationPopup::GetInstanceMessageBox() {
  return Service<SceneManager>().Active().FindFirst<LetterMigrationPopup>(Among::All);
}

void LetterMigrationPopup::OnClick() { Answer(_OnCloseAction, _IsCloseOnClick); }

void LetterMigrationPopup::OnClickCancel() { Answer(_OnCloseCancelAction, true); }

void LetterMigrationPopup::Answer(Callback action, bool closes) {
  // TODO(#4): hide the letter.
  if (closes) _OnCloseAction = _OnCloseCancelAction = nullptr;
  if (action) action();
}

}  // namespace ember
