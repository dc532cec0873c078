/// What a player can see of a running puzzle level: the board, the goals, the moves and the score, where each cell is
/// on the screen, and whether the level waits for a move or has ended. Nothing here changes the game.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "playtest/puzzle/move_chooser.h"

namespace ember {
class Node;
class SessionInfo;
class Slot;
}  // namespace ember

namespace ember::playtest {

enum class LevelState {
  /// No level plays: the puzzle scene is loading or gone.
  Absent,
  /// The board is busy, or the level is starting.
  Busy,
  /// The rule waits for the player's move.
  WaitingForMove,
  Won,
  /// The moves ran out or the level was lost.
  Lost,
};

/// Hears the level end, and keeps what the board looked like at that moment: a won level clears its board within the
/// same tick. Made once the level has started.
class LevelEnding final : public Object {
 public:
  LevelEnding();

  /// Won or lost, once the level has ended.
  std::optional<LevelState> outcome;
  /// `DescribeBoard` as the level ended.
  std::string board;

 private:
  void End(LevelState state);
};

/// The running session, or null.
SessionInfo* RunningSession();
LevelState CurrentLevelState();

BoardSnapshot ReadBoard();
GoalWeights ReadGoals();
/// What a level's dialogue asks of the player, as far as the screen shows it.
struct DialogueRequest {
  /// The cells that the dialogue's finger goes along; empty when no finger shows.
  std::vector<Vec2i> fingerPath;
  /// The speech bubble's tap area, while the bubble takes a tap.
  Node* bubbleTap = nullptr;
  /// The booster button that the dialogue has lifted above its dimming, to be pressed.
  Node* liftedBooster = nullptr;
  /// While a booster of the tutorial waits for its target: the cells that are left open for it, in order.
  std::vector<Vec2i> boosterTargets;
};

DialogueRequest ReadDialogue();
/// Whether a touch on the cell would reach it: a dialogue may open only a few cells, or none.
bool IsTouchable(Vec2i cell);

/// A swap that the game's own search found, when it knows one; a double tap when both cells are the same.
std::optional<ChosenSwap> GameMove();

/// The cell's place on the screen, where a finger would touch it; throws where the board would not take the touch.
Vec2 CellOnScreen(Vec2i cell);
/// The cell's node; throws when the board has no such cell.
Node& CellNode(Vec2i cell);

/// The cells with their contents, and the score and moves: what must be equal when a level is played again.
std::string DescribeBoard();

/// In a line, what keeps the level busy: the rule's mode, what holds gravity, the activities that the next move waits
/// for, and the routines of the puzzle's scene that still run.
std::string DescribeWhatKeepsTheLevelBusy();

}  // namespace ember::playtest
