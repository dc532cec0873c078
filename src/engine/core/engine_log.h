/// The engine's log. Lines go to whoever listens: the terminal, the developer tools, a test. Main thread only.
#pragma once

#include <string>

#include "engine/core/event.h"

namespace ember {

enum class LogKind { Message, Warning, Error, Exception };

struct LogLine {
  LogKind kind = LogKind::Message;
  std::string text;
  /// Where an exception was thrown and caught; empty for other lines.
  std::string place;

  bool IsError() const { return kind == LogKind::Error || kind == LogKind::Exception; }
};

class EngineLog final {
 public:
  static void Message(std::string text) { Write({LogKind::Message, std::move(text), {}}); }
  static void Warning(std::string text) { Write({LogKind::Warning, std::move(text), {}}); }
  static void Error(std::string text) { Write({LogKind::Error, std::move(text), {}}); }

  /// A line written by a listener is dropped, so that a listener cannot feed itself.
  static void Write(const LogLine& line);

  /// Lives as long as the process, so that start-up and shutdown can be heard too.
  static Event<const LogLine&>& Written();
};

}  // namespace ember
