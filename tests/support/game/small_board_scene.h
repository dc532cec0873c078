/// The puzzle scene playing a small level written for one test, with the game's own templates, goals and effects as
/// they ship, and swaps made as a player makes them. The board is drawn as rows of text, the top row first, with a
/// legend, as a level file has them.
///
///     Start(SmallBoardLevel({"rgby", "gXrb"}, R"("X": [{"name": "CrateBlock", "type": "Block"}])", {.moves = 5}));
///     SwapAndSettle({0, 0}, Side::Right);
///
/// The legend always knows "r", "g", "b" and "y" (a plain chip of that colour), "R", "G", "B" and "Y" (the same with
/// a generator above it) and "_" (an empty cell in play); a test adds keys of its own, or gives one of these another
/// meaning. Where no generator stands, nothing refills the board.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/grid/side.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/goals/a_level_goal.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "support/game/game_test.h"

namespace ember {

struct SmallBoardOptions {
  /// The JSON array of the goals; without one, a red goal that is never met.
  std::string goals;
  /// The JSON array of the extensions.
  std::string extensions = "[]";
  int moves = 20;
  /// The JSON array of the colours to generate; the table weighs the colours numbered 0 to 3.
  std::string colors = R"(["Red", "Green", "Blue", "Yellow"])";
  /// Further fields of the record, each written as `"name": value`, with a comma before each.
  std::string fields;
};

/// A level file of `rows`, top row first, with the shared legend and `legend` (members of a JSON object) added.
std::string SmallBoardLevel(const std::vector<std::string>& rows, const std::string& legend = {},
                            const SmallBoardOptions& options = {});

/// Pieces of a legend: a content, as `{"name": ..., "type": ..., "parameters": [...]}`, and its parameters.
std::string ContentJson(std::string_view name, std::string_view type = {}, std::string_view parameters = {});
std::string ColorJson(std::string_view color);
std::string NumberJson(std::string_view name, float value);
/// A plain chip of a colour.
std::string PlainChip(std::string_view color);

class SmallBoardScene : public GameTest {
 public:
  /// Longer than the lock between two touches.
  static constexpr float kClickLockSeconds = 0.3f;
  /// In cells.
  static constexpr float kDragLength = 0.8f;

  /// A board without a move is shuffled as it is built, and one with a line ready plays it: either way, the chips no
  /// longer stand where the test drew them.
  enum class Shuffle { Refused, Expected };

  /// Plays the level as level 1 and waits for its first move. Throws, saying what it saw, when the move never comes,
  /// and, unless a shuffle is expected, when a plain chip of the drawing does not stand where it was drawn.
  void Start(const std::string& level, Shuffle shuffle = Shuffle::Refused);

  static RunTimeData& Hub() { return *RunTimeData::SharedInstance(); }
  static SessionInfo& Session() { return *Hub().Current(); }
  static MatchThreeSwapRule& Rule();
  static RuntimeContentManager& Registry() { return *Hub().RuntimeContentManager; }
  /// The cell at the position, in play or not.
  static Slot& At(int x, int y);
  static Slot& At(Vec2i cell) { return At(cell.x, cell.y); }
  /// The names of the cell's contents, cover first.
  static std::vector<std::string> NamesAt(int x, int y);
  /// The name of the cell's chip, or nothing.
  static std::string ChipAt(int x, int y);
  static int MovesLeft() { return Session().Design().movesCount; }
  /// The session's goal of that kind.
  template <class T>
  static T& Goal();

  /// Swaps the chip of `from` towards `side`, and waits until the board is still again; throws when the board took
  /// no move.
  void SwapAndSettle(Vec2i from, Side side);
  /// Drags the chip of `from` towards its neighbour as a finger does, which a wall or a lock may refuse, and waits
  /// until the board is still again.
  void DragAndSettle(Vec2i from, Side side);
  /// Makes the move that the game's own search ranks first, and waits until the board is still again.
  void PlayAnyMove();
  /// Waits until the level waits for a move again, or has ended; throws when it does neither.
  void Settle();
  static bool IsWaitingForMove();
  /// Hits the cells as an explosion does, after telling the walls which cells it covers.
  static void Explode(const std::vector<Vec2i>& cells);

 private:
  /// Throws unless every cell drawn as one of the shared plain chips holds a chip of that colour.
  static void ExpectChipsAsDrawn(const std::string& level);
};

template <class T>
T& SmallBoardScene::Goal() {
  for (const Ref<ALevelGoal>& goal : Session().Goals()) {
    if (auto* typed = dynamic_cast<T*>(goal.Get())) return *typed;
  }
  throw std::runtime_error("the level has no such goal");
}

}  // namespace ember
