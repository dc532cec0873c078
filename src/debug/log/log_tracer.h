/// Keeps every message that reaches the engine log, from the first scene to the end of the run, so that a tester can
/// send the whole of it to the developers. One line for each message, after the milliseconds since start-up; for a
/// warning, an error or an exception, a second line with the place where it happened, even when that is empty.
///
/// The lines live on the main thread and are only ever appended, held compactly (`LogLines`). The listeners of
/// `onLineAdded` may be added and removed from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "debug/log/log_lines.h"
#include "engine/core/engine_log.h"
#include "engine/core/run_local.h"

namespace ember {

class LogTracer final {
 public:
  using OnLineAdded = std::function<void(const std::string& line)>;

  /// Subscribing returns the listener's key for unsubscribing.
  class LineAddedEvent final {
   public:
    int Subscribe(OnLineAdded listener);
    void Unsubscribe(int key);
    /// False when nobody listens.
    bool Raise(const std::string& line) const;

   private:
    struct Listener {
      int key;
      OnLineAdded call;
    };
    using Listeners = std::vector<Listener>;

    std::atomic<std::shared_ptr<const Listeners>> _listeners{std::make_shared<const Listeners>()};
    std::atomic<int> _lastKey = 0;
  };

  static inline RunLocal<LogLines> logData;
  /// Messages are kept only while it is set.
  static inline RunLocal<bool> captureLog{true};
  static inline RunLocal<bool> started{false};
  static inline RunLocal<LineAddedEvent> onLineAdded;

  /// Starts listening to the engine log. Only the first call of a run does anything.
  static void start();
  static void onLogMessage(const std::string& condition, const std::string& stackTrace, LogKind type);
  /// With `showTime`, the line begins with the whole milliseconds since start-up, a colon and a blank. When storing
  /// it or telling the listeners fails, the line is dropped and the failure goes to the engine log.
  static void add(const std::string& str_, bool showTime);

  /// The milliseconds of the platform's clock since the run started, as the lines' prefix shows them.
  static std::uint64_t MillisecondsSinceStart();

 private:
  static void OnEngineLog(const LogLine& line);
};

}  // namespace ember
