/// The ready-match analysis around one cell and the move search over the whole board.
///
/// Both work on the board model only: the search swaps chips in their cells and back within one call, so nothing moves
/// on screen and no frame passes. Straight sides are always walked right, top, left, bottom, and the active cells in
/// the slot manager's order, because found contents, tie-breaks and replays depend on that order.
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/board/grid/side.h"
#include "puzzle/rules/matching/bomb_mix.h"
#include "puzzle/rules/matching/move.h"
#include "puzzle/rules/matching/priority_queue.h"
#include "puzzle/rules/matching/solution.h"

namespace ember {

class LevelRule;
class Object;
class Slot;
class SlotManager;

class MatchThreeSwapUtils final {
 public:
  MatchThreeSwapUtils() = delete;

  /// Each pair of neighbours is tried once, from its left or lower cell.
  static constexpr Side analyzeAxises[] = {Side::Right, Side::Top};

  /// The ready match that holds the content of `slot`; `squares` admits 2x2 squares.
  static SolutionPtr MatchAnalyze(Slot* slot, SlotManager& slotManager, bool squares);
  /// The greatest `Potential`, and among those the first with the greatest `Count`.
  static SolutionPtr GetHighestPotentialSolution(const std::vector<SolutionPtr>& solutions);
  static bool HasAnySolution(LevelRule& rule);
  /// Exchanges the chips of the move's cells in the board model; doing it twice restores the board.
  static void MakeSwap(SlotManager& slotManager, const Move& move);

  /// What the move search reads of the board, as a list that compares equal only while every answer of the search
  /// would be the same: the cells, in play or not, and how they link up; each cell's chip, block and cover, with their
  /// templates (which give their names), colours, bombs' triggers and whether they can be matched; the walls' closed
  /// edges.
  static void ReadSearchInputs(const SlotManager& slotManager, std::vector<std::uintptr_t>& inputs);
  /// An object as one word of those inputs: its identity, which no other object is ever given, even one made where a
  /// destroyed one lay. Its address could be, and the answer's handles to the one that is gone would be dead.
  static std::uintptr_t IdentityWord(const Object* each);
  /// Pushes every move worth something; does not clear `moves`.
  static void FindMoves(PriorityQueue<Move>& moves, SlotManager& slotManager, const std::vector<BombMix>& bombMixes,
                        bool squares);
  static void FindDoubleTap(PriorityQueue<Move>& moves, Slot& slot);
  static void FindActivationBySwap(PriorityQueue<Move>& moves, Slot& slot, Side asix);
  /// Whether a wall closes the edge below (`Top`) or left of (`Right`) the cell.
  static bool CheckForWallOnPath(Slot& slot, Side side);

  /// The first row of `bombMixes` whose pair is the two names, in either order; null for none.
  static const BombMix* FindBombMix(const std::vector<BombMix>& bombMixes, const std::string& chipAname,
                                    const std::string& chipBname);
};

}  // namespace ember
