/// Prints the engine log's warnings and errors on standard error for as long as it exists.
#pragma once

#include "engine/core/object.h"

namespace ember {

class TerminalLog final {
 public:
  /// With `isVerbose`, plain messages are printed too.
  explicit TerminalLog(bool isVerbose = false);

 private:
  Lifetime _listening;
};

}  // namespace ember
