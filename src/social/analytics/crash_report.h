/// The lines that go with a crash report, to show what led up to it. They are written to the engine log too.
#pragma once

#include <deque>
#include <string>

#include "engine/core/engine_log.h"

namespace ember {

class CrashReport final {
 public:
  static void Log(std::string line, LogKind kind = LogKind::Message);
  /// The latest ones, oldest first.
  static const std::deque<std::string>& Lines();
};

}  // namespace ember
