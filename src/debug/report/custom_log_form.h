/// What both error-report forms share: a tester names an error and describes it, and the report goes to the game
/// server as an error report, through the ordinary request path. The form hides as soon as the report is sent; the
/// answer comes in the shared message box, which may be after the form's scene has gone.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/behaviour.h"

namespace ember {

class ErrorLine;
class UiTextInput;

class CustomLogForm : public Behaviour {
 public:
  Ref<UiTextInput> InputName;
  Ref<UiTextInput> InputDesc;

  /// The message that refuses a report with this name and description, or nothing when it may go. A name or
  /// description of blanks is not empty.
  static std::optional<std::string> RefusalOf(const std::string& name, const std::string& description);

  /// The device, the build, the description and the game's log, as the report's common text holds them.
  static std::string CommonText(const std::string& description);

  /// Bound to the send button: refuses, or sends and hides the form.
  void SendLogs();

  static void ShowResultDelivered(const std::string& title, const std::string& desc);

  /// Also lists the action "SendLogs".
  void Describe(Fields& fields) override;

 protected:
  virtual ErrorLine* ErrorHandleLine() const = 0;
  /// What the report carries as its replay; nothing when no report can be made now.
  virtual std::optional<std::string> ReplayText() const = 0;
};

}  // namespace ember
