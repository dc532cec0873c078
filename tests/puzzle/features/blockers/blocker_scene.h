/// A small level of the tests' own, played in the real puzzle scene: the blockers' templates, goals and effects as
/// they ship, with swaps made as a player makes them.
#pragma once

#include <string>
#include <string_view>

#include "puzzle/board/level/level_design.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "support/game/game_test.h"

namespace ember {

/// A level of four colours whose board is drawn in `board`, top row first. The legend knows `r`, `g`, `b` and `y`
/// (plain chips of those colours) and `_` (an empty cell in play), and takes `legend`'s keys besides; `goals` is the
/// JSON array of the level's goals, `extensions` that of its extensions.
std::string BlockerLevel(std::initializer_list<std::string_view> board, std::string_view legend, std::string_view goals,
                         std::string_view extensions = "[]", int moves = 20);

class BlockerScene : public GameTest {
 public:
  /// Plays `level` as the first level and waits for its first move.
  void Play(const std::string& level);

  SessionInfo& Session() const { return *RunTimeData::SharedInstance()->Current(); }
  MatchThreeSwapRule& Rule() const { return static_cast<MatchThreeSwapRule&>(Session().Rule()); }
  Slot& At(int x, int y) const { return *RunTimeData::SharedInstance()->SlotManager->GetSlot({x, y}); }
  int MovesLeft() const { return Session().Design().movesCount; }
  RuntimeContentManager& Registry() const { return *RunTimeData::SharedInstance()->RuntimeContentManager; }
  /// The session's goal of that kind.
  template <class T>
  T& Goal() const {
    for (const Ref<ALevelGoal>& goal : Session().Goals()) {
      if (auto* typed = dynamic_cast<T*>(goal.Get())) return *typed;
    }
    throw std::runtime_error("the level has no such goal");
  }

  /// Swaps the chip at (x, y) towards `side` and waits until the board takes the next move.
  bool SwapAndSettle(int x, int y, Side side);
  /// Waits until the board takes the next move.
  bool Settle();
};

}  // namespace ember
