/// The puzzle's error-report form. Its reports carry the replay of the level being played, so the error can be
/// played back; while the level records nothing, the form sends nothing.
#pragma once

#include "debug/report/custom_log_form.h"

namespace ember {

class ErrorLocal;
class RunTimeData;

class CustomLogView final : public CustomLogForm {
 public:
  Ref<ErrorLocal> ErrorHandle;
  Ref<RunTimeData> runTimeData;

  /// Shows the form. Called by the puzzle's developer panel.
  void ShowMe();

  void Describe(Fields& fields) override;

 protected:
  ErrorLine* ErrorHandleLine() const override;
  std::optional<std::string> ReplayText() const override;
};

}  // namespace ember
