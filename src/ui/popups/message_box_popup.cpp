#include "ui/popups/message_box_popup.h"

#include "engine/core/engine_log.h"

namespace ember {

bool MessageBoxPopup::IsActive() { return false; }

bool MessageBoxPopup::ShowMessage(const std::string& title, const std::string& body, const std::string& /*button*/,
                                  std::function<void()> /*onClose*/, bool /*isCloseOnCLick*/) {
  EngineLog::Warning(title + " " + body);
  return true;
}

}  // namespace ember
