/*
 * Prints the engine's log lines to stderr.
 */
#include "platform/host/terminal_log.h"

#include <cstdio>

#include <fmt/core.h>

#include "engine/core/engine_log.h"

namespace ember {

TerminalLog::TerminalLog(bool isVerbose) {
  // `isVerbose` is captured by value because the callback runs after the constructor has returned.
  EngineLog::Written().Add(&_listening, [isVerbose](const LogLine& line) {
    // Only plain messages depend on `isVerbose`; warnings and errors are printed regardless.
    if (line.kind == LogKind::Message && !isVerbose) return;
    const char* label = line.IsError() ? "error" : (line.kind == LogKind::Warning ? "warning" : "log");
    const std::string place = line.place.empty() ? "" : fmt::format(" ({})", line.place);
    std::fputs(fmt::format("{}: {}{}\n", label, line.text, place).c_str(), stderr);
  });
}

}  // namespace ember
