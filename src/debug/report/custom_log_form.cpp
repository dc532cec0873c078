/*
 * Turns what a tester typed into an error report, hands it to the server request and shows the
 * answer in a message box. SendLogs drives the rest: the text check comes first, then the
 * subclass's replay, and a report is built only when both pass. Subclasses supply the error line
 * and the replay through the two virtual methods.
 */
#include "debug/report/custom_log_form.h"

#include "debug/report/error_line.h"
#include "debug/report/report_text.h"
#include "ecs/contexts.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_text_input.h"
#include "protocol/server_requests.h"
#include "ui/popups/message_box_popup.h"

namespace ember {
namespace {

// A name typed as "crash" is reported as "custom_error_crash".
constexpr const char* kErrorPrefix = "custom_error_";

}  // namespace

std::optional<std::string> CustomLogForm::RefusalOf(const std::string& name, const std::string& description) {
  if (name.empty()) return "Error name cannot be empty";
  if (description.empty()) return "Error description cannot be empty";
  return std::nullopt;
}

std::string CustomLogForm::CommonText(const std::string& description) {
  // The device lines end with an empty line, so the description starts a paragraph of its own.
  return DeviceReportLines() + description + "\n\n" + Contexts::sharedInstance().GameLogs;
}

void CustomLogForm::SendLogs() {
  if (const std::optional<std::string> refusal = RefusalOf(InputName->text, InputDesc->text)) {
    if (ErrorLine* line = ErrorHandleLine()) line->ShowError(*refusal);
    return;
  }
  const std::optional<std::string> replay = ReplayText();
  // A missing replay ends the press without a message, and the form stays open with its text.
  if (!replay) return;

  const ServerErrorReport report{.error = kErrorPrefix + InputName->text,
                                 .stackTrace = CompactStackTrace(CurrentCallStack()),
                                 .replay = *replay,
                                 .common = CommonText(InputDesc->text)};
  // Neither callback captures the form, so the answer can be shown after the form is gone.
  ServerRequests::SendLog(
      report, [] { ShowResultDelivered("Logs Delivered", "all logs was delivered"); },
      [](const std::string& error, ErrorResponse_ErrorCode) {
        ShowResultDelivered("Logs Failed", "all logs was failed with error: " + error + " Try Again");
      });
  GetNode().SetActive(false);
}

void CustomLogForm::ShowResultDelivered(const std::string& title, const std::string& desc) {
  MessageBoxPopup::ShowMessage(title, desc, "ok", nullptr, true);
}

void CustomLogForm::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("InputName", InputName);
  fields("InputDesc", InputDesc);
  fields.Action("SendLogs", this, &CustomLogForm::SendLogs);
}

}  // namespace ember
