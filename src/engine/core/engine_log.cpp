#include "engine/core/engine_log.h"

#include <cstdio>

#include <fmt/core.h>

namespace ember {

void EngineLog::Write(const LogLine& line) {
  static bool isWriting = false;
  if (isWriting) return;
  // An error that nobody hears must not vanish.
  if (line.IsError() && !Written().HasListeners()) fmt::print(stderr, "{} {}\n", line.text, line.place);
  isWriting = true;
  Written().Raise(line);
  isWriting = false;
}

Event<const LogLine&>& EngineLog::Written() {
  static Event<const LogLine&> written;
  return written;
}

}  // namespace ember
