/*
 * Checks the hidden gesture that uploads the log: quick taps in one corner of the screen. The
 * corner's bounds are tested as a plain function of position and screen size. The gesture itself
 * runs in a small scene, where simulated taps and waits change the detector's counter and the
 * eighth quick tap starts the upload. The upload's end comes back through the main thread queue,
 * which the last test drains by hand.
 */
#include "debug/log/log_tracer_detect.h"

#include <string>
#include <vector>

#include "debug/log/log_tracer.h"
#include "engine/core/run_local.h"
#include "protocol/main_thread_queue.h"
#include "support/eventually.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

constexpr Vec2 kScreen{1920, 1080};
constexpr Vec2 kCorner{1900, 1070};
constexpr Vec2 kMiddle{960, 540};

// The corner is the last 7 percent of width and height: on 1920 by 1080 it starts at about x
// 1785.6 and y 1004.4. Those lower edges belong to it, the screen's far edges at 1920 and 1080 do
// not.
TEST(LogUploadCorner, IsTheTopRightSeventhOfEachDimension) {
  const float left = kScreen.x - 0.07f * kScreen.x;
  const float bottom = kScreen.y - 0.07f * kScreen.y;
  struct Case {
    Vec2 position;
    bool isInCorner;
  };
  for (const auto& [position, isInCorner] : {
           Case{{left, bottom}, true},
           Case{{kScreen.x - 1, kScreen.y - 1}, true},
           Case{{left - 0.5f, kScreen.y - 1}, false},
           Case{{kScreen.x - 1, bottom - 0.5f}, false},
           Case{{kScreen.x, kScreen.y - 1}, false},
           Case{{kScreen.x - 1, kScreen.y}, false},
           Case{kMiddle, false},
       }) {
    EXPECT_EQ(LogTracerDetect::IsInCorner(position, kScreen), isInCorner) << position.x << ", " << position.y;
  }
}

// Sets the screen size that the tap positions are measured against, starts the log capture, loads
// a scene with just the detector and runs one frame before the first tap. `detect` points into
// that scene and does not own it.
class LogUploadGesture : public GameTest {
 public:
  LogUploadGesture() {
    platform.display.size = Vec2i(kScreen);
    LogTracer::start();
    detect = LoadSceneText(R"({"nodes": [{"name": "Detect", "behaviours": {"LogTracerDetect": {}}}]})")
                 .FindFirst<LogTracerDetect>(Among::All);
    Tick();
  }

  void TapCorner(int times) {
    for (int tap = 0; tap < times; ++tap) Tap(kCorner);
  }

  LogTracerDetect* detect = nullptr;
};

TEST_F(LogUploadGesture, CountsQuickTapsInTheCornerOnly) {
  struct Step {
    int cornerTaps;
    double pauseAfter = 0;
    bool tapsElsewhereAfter = false;
  };
  struct Case {
    std::string name;
    std::vector<Step> steps;
    int counter;
  };
  // After half a second without a tap the count starts over, so the eighth tap gives 1; after 0.4
  // s the seventh still adds to the six before. A tap elsewhere sets it to 0 at once.
  for (const auto& [name, steps, counter] : {
           Case{"seven quick taps", {{7}}, 7},
           Case{"a pause of half a second before the last", {{7, 0.5}, {1}}, 1},
           Case{"a shorter pause before the last", {{6, 0.4}, {1}}, 7},
           Case{"a tap elsewhere after seven", {{7, 0, true}}, 0},
           Case{"seven new ones after a tap elsewhere", {{7, 0, true}, {7}}, 7},
       }) {
    // Each case starts once the window of the one before has run out.
    Wait(1);
    for (const Step& step : steps) {
      TapCorner(step.cornerTaps);
      Wait(step.pauseAfter);
      if (step.tapsElsewhereAfter) Tap(kMiddle);
    }
    EXPECT_FALSE(detect->IsSending()) << name;
    EXPECT_EQ(detect->Counter(), counter) << name;
  }
}

TEST_F(LogUploadGesture, IgnoresTapsWhileSendingAndCanBeRepeatedAfterAFailure) {
  // Seven taps alone do not send; the eighth does, even 0.4 s later.
  TapCorner(7);
  Wait(0.4);
  TapCorner(1);
  ASSERT_TRUE(detect->IsSending());
  // The message ends with the number of lines stored before it: as the third line it would end in
  // 2.
  EXPECT_THAT(LogTracer::logData->back(),
              testing::EndsWith(": sending log to server..." + std::to_string(LogTracer::logData->size() - 1)));

  // The log's way back to the main thread is drained by the session manager, which this scene does not have.
  TapCorner(3);
  Wait(1);
  EXPECT_TRUE(detect->IsSending());
  // The eighth tap has reset the count, and the three made while sending add nothing to it.
  EXPECT_EQ(detect->Counter(), 0);

  // Without a game server to send to, the upload fails and shows nothing.
  ASSERT_TRUE(Eventually([this] {
    Service<MainThreadQueue>().Drain();
    Tick();
    return !detect->IsSending();
  }));
  TapCorner(8);
  EXPECT_TRUE(detect->IsSending());
}

}  // namespace
}  // namespace ember
