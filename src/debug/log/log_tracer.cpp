/*
 * Feeds the engine log's lines into the run's stored log and passes each stored line on to
 * listeners. `start` subscribes `OnEngineLog`; from there a line goes through `onLogMessage`,
 * which checks `captureLog`, to `add`, which appends it to `logData` and then raises
 * `onLineAdded`. The listener list is never altered in place: a change copies it and swaps the
 * pointer, so a raise walks a list that stays as it was.
 */
#include "debug/log/log_tracer.h"

#include <fmt/core.h>

#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/engine.h"
#include "platform/clocks.h"
#include "platform/platform.h"

namespace ember {
namespace {

std::uint64_t PlatformUptime() { return CurrentPlatform().GetClocks().UptimeMilliseconds(); }

/// The moment the run's capture first looked at the clock, and the owner of its subscription to the engine log.
struct CaptureStart {
  std::uint64_t uptime = PlatformUptime();
  Object listening;
};

RunLocal<CaptureStart> captureStart;

}  // namespace

int LogTracer::LineAddedEvent::Subscribe(OnLineAdded listener) {
  const int key = ++_lastKey;
  std::shared_ptr<const Listeners> old = _listeners.load();
  std::shared_ptr<const Listeners> changed;
  // A failed exchange puts the current list into `old`, so the next pass copies afresh and neither
  // of two simultaneous changes is lost.
  do {
    auto copy = std::make_shared<Listeners>(*old);
    // Copied, not moved, because another pass of the loop may need `listener` again.
    copy->push_back({key, listener});
    changed = std::move(copy);
  } while (!_listeners.compare_exchange_weak(old, changed));
  return key;
}

void LogTracer::LineAddedEvent::Unsubscribe(int key) {
  std::shared_ptr<const Listeners> old = _listeners.load();
  std::shared_ptr<const Listeners> changed;
  do {
    auto copy = std::make_shared<Listeners>(*old);
    std::erase_if(*copy, [key](const Listener& listener) { return listener.key == key; });
    changed = std::move(copy);
  } while (!_listeners.compare_exchange_weak(old, changed));
}

bool LogTracer::LineAddedEvent::Raise(const std::string& line) const {
  // This pointer keeps the list alive during the calls, so a listener may unsubscribe from inside
  // its own call. One removed meanwhile by another thread may still be called this time.
  const std::shared_ptr<const Listeners> listeners = _listeners.load();
  for (const Listener& listener : *listeners) listener.call(line);
  return !listeners->empty();
}

void LogTracer::start() {
  if (*started) return;
  *started = true;
  // Made here, on the main thread, so that other threads may subscribe from now on.
  static_cast<void>(*onLineAdded);
  EngineLog::Written().Add(&captureStart->listening, &LogTracer::OnEngineLog);
}

void LogTracer::OnEngineLog(const LogLine& line) { onLogMessage(line.text, line.place, line.kind); }

void LogTracer::onLogMessage(const std::string& condition, const std::string& stackTrace, LogKind type) {
  if (!*captureLog) return;
  add(condition, true);
  if (type != LogKind::Message) add(stackTrace, false);
}

void LogTracer::add(const std::string& str_, bool showTime) {
  const std::size_t linesBefore = logData->size();
  try {
    if (showTime) {
      const std::uint64_t milliseconds = MillisecondsSinceStart();
      logData->AppendTimed(milliseconds, str_);
      onLineAdded->Raise(fmt::format("{}: {}", milliseconds, str_));
    } else {
      logData->Append(str_);
      onLineAdded->Raise(str_);
    }
  } catch (...) {
    // Takes back the line even when it was already stored and a listener threw; listeners called
    // before that one have still seen it.
    logData->KeepFirst(linesBefore);
    ReportCurrentError("LogTracer::add");
  }
}

// With the start at an uptime of 5000 and the clock now at 6520, the result is 1520.
std::uint64_t LogTracer::MillisecondsSinceStart() { return PlatformUptime() - captureStart->uptime; }

}  // namespace ember
