/// The one generic message box of a scene. It stands outside the popup framework, and so works before that is up.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/behaviour.h"

namespace ember {

// TODO(#4): the box itself. Until then a message only reaches the engine log.
class MessageBoxPopup : public Behaviour {
 public:
  static bool IsActive();
  /// Without `isCloseOnCLick` the box stays, and each press of its button runs `onClose`.
  static bool ShowMessage(const std::string& title, const std::string& body, const std::string& button,
                          std::function<void()> onClose, bool isCloseOnCLick);
};

}  // namespace ember
