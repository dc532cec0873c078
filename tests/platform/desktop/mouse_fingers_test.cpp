/*
 * Checks how MouseFingers turns mouse input into finger events, handed out one tick per TakeEvents
 * until a call returns none.
 */
#include "platform/desktop/mouse_fingers.h"

#include <gmock/gmock.h>

#include "engine/core/type_name.h"

namespace ember {
namespace {

using testing::ElementsAre;

/// For each tick until the input rests, the kinds of its finger events.
std::vector<std::string> Ticks(MouseFingers& input) {
  std::vector<std::string> ticks;
  for (auto events = input.TakeEvents(); !events.empty(); events = input.TakeEvents()) {
    ticks.emplace_back();
    for (const InputEvent& event : events) ticks.back() += EnumName(std::get<FingerEvent>(event).kind);
  }
  return ticks;
}

TEST(MouseFingersTest, PressAndReleaseGetTicksOfTheirOwn) {
  MouseFingers input;
  // Moving before a press gives no event, nor does the release after the cancel. The scroll during
  // the press starts no pinch, which would show as two fingers down.
  input.Move({1, 1});
  input.Press({2, 2});
  input.Move({3, 3});
  input.Scroll(1);
  input.Release({4, 4});
  input.Press({4, 4});
  input.Cancel();
  input.Release({4, 4});
  EXPECT_THAT(Ticks(input), ElementsAre("Down", "MoveMove", "Up", "Down", "Cancel"));
}

TEST(MouseFingersTest, WheelPinchesOffTheScreenOverSeveralTicks) {
  for (const float notches : {2.0f, -1.0f}) {
    MouseFingers input;
    input.Scroll(notches);
    std::vector<float> spans;
    for (auto events = input.TakeEvents(); !events.empty(); events = input.TakeEvents()) {
      const Vec2 first = std::get<FingerEvent>(events.at(0)).position;
      // The pinching fingers lie above the screen's top edge.
      EXPECT_LT(first.y, 0);
      spans.push_back(glm::distance(first, std::get<FingerEvent>(events.at(1)).position));
    }
    ASSERT_GT(spans.size(), 5u);
    // Two notches widen the span by 160, and one backwards narrows it by 80.
    EXPECT_NEAR(spans.back() - spans.front(), notches * 80, 0.1);
  }
}

TEST(MouseFingersTest, PressEndsAPinchFirst) {
  MouseFingers input;
  input.Scroll(1);
  // Takes the pinch's first tick, so the press finds both fingers down and must lift them first.
  input.TakeEvents();
  input.Press({2, 2});
  EXPECT_THAT(Ticks(input), ElementsAre("UpUp", "Down"));
}

}  // namespace
}  // namespace ember
