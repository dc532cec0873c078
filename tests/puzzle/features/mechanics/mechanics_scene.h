/// The puzzle scene playing a small level written for one test, for the board mechanics: dough, carpet, fireflies,
/// treasures and cells that move or appear.
///
///     Start(MechanicsLevel({"rgb", "gbr"}, R"("d": [{"name": "DoughChip", "type": "Block"}])", goals));
///     SwapAndSettle({0, 0}, Side::Right);
///
/// The legend always knows "r", "g", "b" and "y" (a plain chip of that colour) and "R", "G", "B", "Y" (the same with a
/// generator); a test adds its own keys.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "puzzle/board/grid/side.h"
#include "support/game/game_test.h"

namespace ember {

class ASlotContent;
class MatchThreeSwapRule;
class SessionInfo;
class Slot;

struct MechanicsLevelOptions {
  /// The JSON array of the goals; without one, a red goal that is never met.
  std::string goals;
  /// The JSON array of the extensions, if any.
  std::string extensions;
  int moves = 20;
  /// The JSON array of the colours to generate; the table weighs the colours numbered 0 to 3.
  std::string colors = R"(["Red", "Green", "Blue", "Yellow"])";
  /// Further fields of the record, each written as `"name": value`, with a comma before each.
  std::string fields;
};

/// A level file: `rows` top row first, with the shared legend and `legend` (members of a JSON object) added.
std::string MechanicsLevel(const std::vector<std::string>& rows, const std::string& legend,
                           const MechanicsLevelOptions& options = {});

class MechanicsScene : public GameTest {
 public:
  /// Plays the level as level 1 and waits for the first move.
  void Start(const std::string& level);

  MatchThreeSwapRule& Rule() const;
  SessionInfo& Session() const;
  /// The cell at the position, in play or not.
  Slot& At(int x, int y) const;
  /// The names of the cell's contents, cover first.
  std::vector<std::string> NamesAt(int x, int y) const;
  std::string ChipAt(int x, int y) const;

  /// Swaps the chip of `from` towards `side` and waits until the board is still again.
  void SwapAndSettle(Vec2i from, Side side);
  /// Makes the move that the game's own search ranks first, and waits until the board is still again.
  void PlayAnyMove();
  /// Waits until the level waits for a move again, or has ended.
  void Settle();
  bool IsWaitingForMove() const;
};

}  // namespace ember
