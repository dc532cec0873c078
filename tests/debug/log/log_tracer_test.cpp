/*
 * Checks how engine messages become stored log lines. Once started, the capture turns each message
 * into a line with the clock's milliseconds in front, tells its listeners and keeps it in the
 * shared log data. The tests vary the clock, the capture switch, the listeners and the run, then
 * compare the whole list of lines.
 */
#include "debug/log/log_tracer.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine_log.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

using testing::ElementsAre;

class LogCapture : public GameTest {};

TEST_F(LogCapture, KeepsEachMessageAfterItsMillisecondsAndThePlaceOfEachTrouble) {
  LogTracer::start();
  // A second start must not hook the capture twice, or each message would be stored double.
  LogTracer::start();
  // The time is cut, not rounded: 1234.5 ms is stored as 1234, and one millisecond more gives
  // 1235.
  platform.clocks.Advance(1.2345);
  EngineLog::Message("plain");
  EngineLog::Warning("warned");
  EngineLog::Write({LogKind::Exception, "thrown", "in Slot::Hit on /Field"});
  platform.clocks.Advance(0.001);
  EngineLog::Error("failed");
  TakeErrors();

  // A warning, an exception and an error are each followed by an untimed line for their place,
  // empty if none was given; a plain message has no such line.
  EXPECT_THAT(*LogTracer::logData, ElementsAre("1234: plain", "1234: warned", "", "1234: thrown",
                                               "in Slot::Hit on /Field", "1235: failed", ""));
}

TEST_F(LogCapture, StoresNothingWhileSwitchedOffAndTellsItsListenersOfEachLine) {
  LogTracer::start();
  std::vector<std::string> heard;
  const int key = LogTracer::onLineAdded->Subscribe([&heard](const std::string& line) { heard.push_back(line); });

  *LogTracer::captureLog = false;
  EngineLog::Warning("unheard");
  *LogTracer::captureLog = true;
  EngineLog::Message("heard");
  LogTracer::onLineAdded->Unsubscribe(key);
  EngineLog::Message("kept, but told nobody");

  // Listeners get the finished line, time included, not the bare message.
  EXPECT_THAT(heard, ElementsAre("0: heard"));
  EXPECT_THAT(*LogTracer::logData, ElementsAre("0: heard", "0: kept, but told nobody"));
}

TEST_F(LogCapture, DropsALineThatAListenerFailsOnAndGoesOnCapturing) {
  LogTracer::start();
  const int key = LogTracer::onLineAdded->Subscribe([](const std::string&) { throw std::runtime_error("deaf"); });
  EngineLog::Message("dropped");
  // A line added directly meets the same failing listener as an engine message, and is lost the
  // same way.
  LogTracer::add("dropped too", false);
  LogTracer::onLineAdded->Unsubscribe(key);
  EngineLog::Message("kept");
  TakeErrors();
  EXPECT_THAT(*LogTracer::logData, ElementsAre("0: kept"));
}

TEST_F(LogCapture, StartsEmptyAndUnhookedInANewRun) {
  LogTracer::start();
  EngineLog::Message("before");
  Restart();
  EngineLog::Message("after a restart, with nothing started");
  // The flag, the hook and the lines belong to one run, so a new run has to call start again.
  EXPECT_FALSE(*LogTracer::started);
  EXPECT_THAT(*LogTracer::logData, testing::IsEmpty());
}

}  // namespace
}  // namespace ember
