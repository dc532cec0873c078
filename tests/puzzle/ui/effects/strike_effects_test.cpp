/*
 * Flies the node and rocket effects over a small board and counts both their arrivals and the
 * random numbers they draw. `Launch` switches an effect on, places it, initialises it, gives it a
 * target and a callback and plays it, in that order. The tests then advance the frames and check
 * the path, the arrival and that a finished effect is switched off and ready for another flight.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/ui/effects/strike_effect.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

class StrikeEffects : public GameTest {
 public:
  StrikeEffects() {
    // Both ends of each range are equal, so speed, distance and angle are the same whatever is
    // drawn, and the frame counts in the tests hold for any seed.
    Scene& scene = LoadSceneText(R"({"nodes": [{"name": "Board", "children": [
        {"name": "Node", "active": false, "behaviours": {"NodeEffect": {"speed": [2, 2], "offsetDistace": [1, 1],
                                                                        "offsetAngle": [90, 90]}}},
        {"name": "Rocket", "active": false, "behaviours": {"RocketEffect": {"speed": [10, 10], "offsetDistace": [1, 1],
                                                                            "offsetAngle": [90, 90]}}},
        {"name": "Goal", "position": [4, 0]}]}]})");
    Tick();
    board = scene.Find("Board");
    M3Random::Init(7);
    // The listener is added after the scene has loaded and ticked, so the count holds only what
    // the flights draw.
    M3Random::ValueGenerated->Add(&listening, [this](double) { ++draws; });
  }

  template <class T>
  T& Effect(std::string_view name) const {
    return board->At(name).Require<T>();
  }

  /// Sends the effect off as the pool would, and counts its arrivals.
  template <class T>
  T& Launch(std::string_view name, Vec3 from, Vec3 to, int& arrivals) {
    T& effect = Effect<T>(name);
    effect.GetNode().SetActive(true);
    effect.GetNode().SetPosition(from);
    effect.Initialize();
    effect.SetTarget(to);
    // The caller's counter is captured by reference, so it must outlive the flight.
    effect.onReach = [&arrivals] { ++arrivals; };
    effect.Play();
    return effect;
  }

  Node* board = nullptr;
  int draws = 0;
  Lifetime listening;
};

TEST_F(StrikeEffects, ANodeFlightTakesItsShareOfTheWayEachFrameWhateverTheDistance) {
  int arrivals = 0;
  NodeEffect& effect = Launch<NodeEffect>("Node", {0, 0, 0}, {4, 0, 0}, arrivals);
  // A range with equal ends, such as [2, 2], still takes its draw here.
  EXPECT_EQ(draws, 3) << "speed, angle and length";
  Tick(12);
  EXPECT_GT(effect.GetNode().Position().y, 0.1f) << "it bows out sideways first";
  // Playing takes the first step and the 12 and 10 ticks bring the flight to step 23. The two
  // ticks after the check make it 25, the arrival.
  Tick(10);
  EXPECT_EQ(arrivals, 0) << "25 steps of 1/25 of the way, the first as it is played";
  Tick(2);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(effect.GetNode().Position(), Vec3(4, 0, 0));
  Tick(2);
  EXPECT_FALSE(effect.GetNode().IsActive()) << "killed once complete";
}

TEST_F(StrikeEffects, AReusedEffectFliesAgainAndForgetsTheLastCallback) {
  int first = 0;
  Launch<RocketEffect>("Rocket", {0, 0, 0}, {6, 0, 0}, first);
  EXPECT_EQ(draws, 3);
  Wait(1.5);
  ASSERT_EQ(first, 1);
  ASSERT_FALSE(Effect<RocketEffect>("Rocket").GetNode().IsActive());

  RocketEffect& again = Effect<RocketEffect>("Rocket");
  // The state is read before the next `Launch`, so it must have been cleared when the last flight
  // ended and not by the next initialisation.
  EXPECT_FALSE(again.IsComplete());
  EXPECT_FALSE(again.onReach);
  int second = 0;
  Launch<RocketEffect>("Rocket", {0, 0, 0}, {0, 3, 0}, second);
  Tick(2);
  EXPECT_TRUE(again.GetNode().IsActive()) << "a stale completion would end the new flight at once";
  Wait(1.5);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 1);

  int third = 0;
  NodeEffect& node = Launch<NodeEffect>("Node", {0, 0, 0}, {4, 0, 0}, third);
  // Replaces the fixed point given by `Launch` with a node. The node moves once the flight has
  // begun, so an effect that kept the earlier position would end at (4, 0, 0).
  node.SetTarget(board->At("Goal"));
  board->At("Goal").SetPosition({0, 4, 0});
  Wait(1);
  EXPECT_EQ(third, 1);
  EXPECT_EQ(node.GetNode().Position(), Vec3(0, 4, 0)) << "it follows a moving target";
}

}  // namespace
}  // namespace ember
