/// The puzzle scene on a small level for the wall and block tests. The board is drawn as rows of text, the top row
/// first: "r", "g", "b" and "y" are plain chips of those colours, "." no cell, and any other letter a cell whose
/// contents the test's legend lists. Nothing refills the board, so a cleared cell stays empty unless a chip falls into
/// it.
///
///     Start(SmallBoardLevel({"rgby", "gArb"}, R"("A": [{"name": "CrateBlock", "type": "Block", ...}])"));
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/goals/a_level_goal.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "support/game/game_test.h"

namespace ember {

/// A goal that the tests never reach: a hundred green chips.
constexpr std::string_view kFarGoal =
    R"({"prefab": "puzzle/features/goals/color_collection_goal",
        "parameters": [{"name": "count", "Float": 2}, {"name": "count_1", "Float": 100}]})";

/// A level of the rows, with the legend's further keys, the level's extensions and its goals (JSON lists' insides).
inline std::string SmallBoardLevel(const std::vector<std::string>& rows, std::string_view legend = {},
                                   std::string_view extensions = {}, std::string_view goals = kFarGoal,
                                   int moves = 20) {
  std::string board;
  for (const std::string& row : rows) board += fmt::format("{}\"{}\"", board.empty() ? "" : ", ", row);
  return fmt::format(R"({{"$type": "LevelObject", "LevelInfo": {{
  "Name": "level_1", "type": "puzzle/rules/MatchThreeSwapRule", "movesCount": {},
  "colorsToGenerate": ["Red", "Green", "Blue", "Yellow"],
  "goals": [{}],
  "extensions": [{}],
  "board": [{}],
  "legend": {{
    "r": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Red"}}]}}],
    "g": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Green"}}]}}],
    "b": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Blue"}}]}}],
    "y": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Yellow"}}]}}]{}{}}}}}}})",
                     moves, goals, extensions, board, legend.empty() ? "" : ",\n    ", legend);
}

/// A plain chip of a colour, in a legend.
inline std::string PlainChip(std::string_view color) {
  return fmt::format(R"({{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "{}"}}]}})", color);
}

class SmallBoardScene : public GameTest {
 public:
  /// Longer than the lock between two touches.
  static constexpr float kClickLockSeconds = 0.3f;
  /// In cells.
  static constexpr float kDragLength = 0.8f;

  void Start(const std::string& level) {
    AddResource("Level_Assets/level_1.json", level);
    StartClock();
    InjectConfiguration();
    LoadScene("Match3");
    const bool waiting = WaitFor(
        [this] {
          const RunTimeData* hub = RunTimeData::SharedInstance();
          const SessionInfo* session = hub ? hub->Current() : nullptr;
          return session && session->IsPlaying && Rule().IsInit && Rule().IsControlAvaliable();
        },
        30);
    const RunTimeData* hub = RunTimeData::SharedInstance();
    const SessionInfo* session = hub ? hub->Current() : nullptr;
    ASSERT_TRUE(waiting) << "the level never waited for a move: hub " << bool(hub) << ", session " << bool(session)
                         << ", playing " << (session && session->IsPlaying) << ", mode "
                         << (session ? static_cast<int>(session->Rule().CurrentMode()) : -1) << "; "
                         << testing::PrintToString(TakeErrors());
  }

  static RunTimeData& Hub() { return *RunTimeData::SharedInstance(); }
  static SessionInfo& Session() { return *Hub().Current(); }
  static MatchThreeSwapRule& Rule() { return static_cast<MatchThreeSwapRule&>(Session().Rule()); }
  static Slot* At(int x, int y) { return Hub().SlotManager->GetSlot({x, y}); }
  static std::string NameAt(int x, int y) {
    const ASlotContent* content = At(x, y) ? At(x, y)->CurrentContent() : nullptr;
    return content ? content->GetNode().name : "";
  }
  static int MovesLeft() { return Session().Design().movesCount; }
  static ALevelGoal& Goal(int index = 0) { return *Session().Goals().at(index); }

  /// Swaps the chip of a cell with its neighbour as the player would, and waits until the board is still again.
  void SwapAndSettle(int x, int y, Side side) {
    Rule().SwapByPlayer(At(x, y), side);
    Tick();
    Settle();
  }
  /// Drags the chip of a cell towards its neighbour as a finger does, which a wall or a lock may refuse, and waits
  /// until the board is still again.
  void DragAndSettle(int x, int y, Side side) {
    Wait(kClickLockSeconds);
    const Vec3 from = At(x, y)->GetNode().Position();
    const Vec2 start(from.x, from.y);
    const Vec2 end = start + Vec2(SideExtension::X(side), SideExtension::Y(side)) * kDragLength;
    Rule().Control(true, true, false, start, false);
    Rule().Control(false, true, false, end, false);
    Tick();
    Rule().Control(false, false, false, Vec2(0, 0), true);
    Tick();
    Settle();
  }
  /// Waits until the board takes the next move, or the level is over.
  void Settle() {
    const bool settled = WaitFor(
        [] {
          return !Rule().IsSwapping() && (Rule().IsControlAvaliable() || Rule().CurrentMode() == PlayingMode::None);
        },
        30);
    ASSERT_TRUE(settled) << "the board never came to rest";
  }
  /// Hits a cell as an explosion does, after telling the walls which cells the explosion covers.
  void Explode(const std::vector<Vec2i>& cells) {
    Project::Slots slots;
    for (const Vec2i& cell : cells) slots.push_back(At(cell.x, cell.y));
    Project::OnAttackedSlots->Raise(slots);
    for (Slot* slot : slots) slot->HitAndScore(HitReason::Explosion, false);
  }
};

}  // namespace ember
