/// The letter to a player whose save is of an older generation. It waits, inactive, in the town's scene.
#pragma once

#include <functional>

#include "engine/scene/behaviour.h"

namespace ember {

class LetterMigrationPopup final : public Behaviour {
 public:
  using Callback = std::function<void()>;

  /// These throw `MissingError` when the active scene has no letter.
  static bool ShowSimply(Callback onClose, bool isCloseOnCLick);
  /// Offers a fresh start, which `onClose` accepts and `onCloseCancel` declines.
  static bool ShowHard(Callback onClose, Callback onCloseCancel);
  static LetterMigrationPopup* GetInstanceMessageBox();

  void OnClick();
  void OnClickCancel();

 private:
  void Answer(Callback action, bool closes);

  Callback _OnCloseAction;
  Callback _OnCloseCancelAction;
  bool _IsCloseOnClick = true;
};

}  // namespace ember
