/*
 * Feeds finger and key events to the player's input and checks what it reports after a tick.
 * Events pushed in one burst are spread over later ticks, so a test has to keep ticking to see the
 * rest.
 */
#include "engine/input/player_input.h"

#include "support/engine_test.h"

namespace ember {
namespace {

using Kind = FingerEvent::Kind;

class PlayerInputTest : public EngineTest {};

TEST_F(PlayerInputTest, ShowsEachPhaseOfABurstInATickOfItsOwn) {
  for (const FingerEvent& event : {FingerEvent{Kind::Down, 0, {10, 10}}, FingerEvent{Kind::Move, 0, {14, 10}},
                                   FingerEvent{Kind::Move, 0, {20, 12}}, FingerEvent{Kind::Up, 0, {20, 12}},
                                   FingerEvent{Kind::Down, 0, {22, 12}}}) {
    platform.input.Push(event);
  }
  // The two moves share a tick, so their delta runs from the press to the last point: (20, 12) -
  // (10, 10) = (10, 2). The second press lands 2 units from the lift and counts as tap 2.
  const struct {
    FingerPhase phase;
    Vec2 delta;
    int tapCount;
  } ticks[] = {{FingerPhase::Began, {0, 0}, 1},
               {FingerPhase::Moved, {10, 2}, 1},
               {FingerPhase::Ended, {0, 0}, 1},
               {FingerPhase::Began, {0, 0}, 2},
               {FingerPhase::Stationary, {0, 0}, 2}};
  for (const auto& expected : ticks) {
    Tick();
    ASSERT_EQ(Inputs().Fingers().size(), 1u);
    EXPECT_EQ(Inputs().Fingers()[0].phase, expected.phase);
    EXPECT_EQ(Inputs().Fingers()[0].delta, expected.delta);
    EXPECT_EQ(Inputs().Fingers()[0].tapCount, expected.tapCount);
  }
}

TEST_F(PlayerInputTest, SurvivesLostEvents) {
  Finger(Kind::Up, {1, 1}, 3);
  EXPECT_TRUE(Inputs().Fingers().empty());

  Finger(Kind::Down, {1, 1}, 3);
  // A second press with no lift between shows first as a cancel and a tick later as a new finger.
  // It lies 499 units away, so its taps count from 1 again.
  Finger(Kind::Down, {500, 1}, 3);
  EXPECT_EQ(Inputs().FindFinger(3)->phase, FingerPhase::Cancelled);
  Tick();
  EXPECT_EQ(Inputs().FindFinger(3)->phase, FingerPhase::Began);
  EXPECT_EQ(Inputs().FindFinger(3)->tapCount, 1);
}

TEST_F(PlayerInputTest, AKeyCountsForOneTick) {
  Press(InputKey::Back);
  EXPECT_TRUE(Inputs().WasPressed(InputKey::Back));
  EXPECT_FALSE(Inputs().WasPressed(InputKey::Enter));
  Tick();
  EXPECT_FALSE(Inputs().WasPressed(InputKey::Back));
}

}  // namespace
}  // namespace ember
