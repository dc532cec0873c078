/// The line of an error-report form that says why a report was refused. It stays shown once it has a message.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace ember {

class UiText;

class ErrorLine : public Behaviour {
 public:
  Ref<UiText> errorText;

  /// Does nothing when the line has no text element.
  void ShowError(const std::string& err);

  void Describe(Fields& fields) override;
};

/// The puzzle form's.
class ErrorLocal final : public ErrorLine {};

/// The town form's.
class ErrorMetaLocal final : public ErrorLine {};

}  // namespace ember
