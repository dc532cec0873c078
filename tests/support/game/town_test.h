/// The whole game, started as the program starts it and played by touches, with the bundled content and no server:
///
///     class Shop : public TownTest {};
///
///     TEST_F(Shop, Opens) {
///       EnterTown();
///       TapNode("ShopButton");
///     }
#pragma once

#include "support/game/game_test.h"

namespace ember {

class TownTest : public GameTest {
 public:
  /// Whether a new player starts with the story's first tasks, which take the town over at once.
  enum class Story { Left, Told };

  /// A test that is not about the story leaves it out, so that the town waits for its touches.
  explicit TownTest(Story story = Story::Left);

  /// Asks for the first scene. Whatever a test has saved before is what the game finds.
  void Launch();
  /// Launches, accepts the terms if they are shown, presses Play and waits until the loading screen has gone. Throws
  /// when the game stops short of that. After `Restart` it is a second start.
  void EnterTown();

  /// Runs until a node whose path ends in `name` is active; throws when none comes.
  Node& AwaitNode(std::string_view name);
  /// Waits for a node of the interface, lets it come to rest and taps its middle.
  void TapNode(std::string_view name);
  /// Runs until the change of scene is over and its screen has gone.
  void AwaitArrival();
};

}  // namespace ember
