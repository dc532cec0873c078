/// A careless player: taps and holds what can be touched, taps and drags anywhere, swipes across the board, presses the
/// back key, leaves the game for a while and kills it. Each of its choices comes from its own seeded generator, so that
/// a run can be made again; the game's own draws are left alone.
#pragma once

#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace ember {
class Node;
}  // namespace ember

namespace ember::playtest {

class Playthrough;
class LevelBot;
class StoryBot;

/// How often each kind of gesture comes, as weights.
struct MonkeyHabits {
  int tapNode = 60;
  int holdNode = 4;
  int tapAnywhere = 10;
  int dragAnywhere = 6;
  /// Only while a board waits for a move; otherwise it is a tap on a node.
  int swipeBoard = 30;
  int back = 4;
  int typeText = 2;
  int clockJump = 1;
  /// In thousandths of a gesture, since each costs a whole start of the game.
  int restartPerMille = 2;
};

class Monkey final {
 public:
  Monkey(Playthrough& game, unsigned seed, MonkeyHabits habits = {});

  /// One gesture, and the pause after it.
  void Act();

  int Gestures() const { return _gestures; }
  int Restarts() const { return _restarts; }
  /// The last gestures, oldest first, for a message.
  std::string Recent() const;
  /// Prints each gesture as it is made.
  bool tellsEachGesture = false;

 private:
  /// A number from 0 to `count` - 1.
  int Draw(int count);
  double DrawSeconds(double from, double to);
  Vec2 AnyPoint();
  void Note(std::string gesture);
  bool SwipeBoard();
  bool TouchNode(bool holds);

  Playthrough& _game;
  MonkeyHabits _habits;
  std::mt19937 _luck;
  int _gestures = 0;
  int _restarts = 0;
  std::deque<std::string> _recent;
};

/// The nodes that a finger can reach now, in tree order: controls of the interface and shapes of the world, on the
/// screen and not covered. The developers' panels are left out, since no player sees them.
std::vector<Node*> TouchableNodes();

/// Whether the screen lets a player play on: from whatever shows, by touches and the back key as a player would, back
/// to the town and, as far as the story allows, into a level, which is left running. Nothing when it does; otherwise
/// what stood in the way, after which the screen is as it was left.
std::optional<std::string> WhyPlayIsNotPossible(Playthrough& game, LevelBot& levels, StoryBot& story);

}  // namespace ember::playtest
