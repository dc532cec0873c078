/// The town's error-report form. Its reports carry the marker "meta" in place of a replay.
#pragma once

#include "debug/report/custom_log_form.h"

namespace ember {

class ErrorMetaLocal;

class CustomLogMetaView final : public CustomLogForm {
 public:
  Ref<ErrorMetaLocal> ErrorHandle;

  /// Shows the form. Bound to a control of the town's developer menu.
  void ShowMe();

  /// Also lists the action "ShowMe".
  void Describe(Fields& fields) override;

 protected:
  ErrorLine* ErrorHandleLine() const override;
  std::optional<std::string> ReplayText() const override { return "meta"; }
};

}  // namespace ember
