/// A puzzle scene that plays a small level written for the test, with the game's own templates: the board as rows of
/// text and a legend, as a level file has them.
///
///     SmallLevel level;
///     level.Start({.board = {"rgr", "cCc"}, .legend = {{"C", Cupcake("Red", 2)}}});
///     level.Swap({1, 0}, Side::Top);
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "puzzle/board/grid/side.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "support/game/game_test.h"

namespace ember {

struct SmallLevelSpec {
  /// Top row first; the letters r, g, b and y are plain chips of those colours, with no new chips falling in.
  std::vector<std::string> board;
  /// The further letters: a JSON list of a cell's contents each.
  std::map<std::string, std::string> legend;
  /// The level's goals as a JSON list; a colour goal that is never met when left empty.
  std::string goals;
  /// The level's extensions as a JSON list.
  std::string extensions = "[]";
  int moves = 20;
};

class SmallLevel : public GameTest {
 public:
  /// Loads the puzzle scene with the level, and runs until it waits for the first move.
  void Start(const SmallLevelSpec& spec);

  MatchThreeSwapRule& Rule() const;
  Slot& At(int x, int y) const;
  /// Swaps as the player does, and runs until the board waits again or the level has ended.
  void Swap(Vec2i from, Side side);
  /// Runs until the board waits for a move, or the level has ended.
  void Settle();
  /// The live contents of a kind.
  template <class T>
  std::vector<T*> All() const;

  /// A JSON content of a cell, with its parameters written as `{"name": ..., "Float": ...}` items.
  static std::string Content(const std::string& name, const std::string& type = "", const std::string& parameters = "");
  static std::string Color(const std::string& color) { return R"({"name": "color", "ItemColor": ")" + color + R"("})"; }
  static std::string Number(const std::string& name, float value);
};

}  // namespace ember

#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"

namespace ember {

template <class T>
std::vector<T*> SmallLevel::All() const {
  return RunTimeData::SharedInstance()->RuntimeContentManager->GetAll<T>();
}

}  // namespace ember
