/*
 * Plays the swap rule in a full level scene and checks what a player would notice: swaps that
 * match or swing back, taps on a bomb, the idle hint and a level left halfway. The fixture
 * registers a fixed board, loads the scene and waits until the rule takes moves. The tests then
 * drive the rule directly and let game time pass before they look at slots, moves and counters.
 * Cells are (x, y) counted from the lower left, so the text row "rrbry" is y = 2.
 */
#include "engine/core/engine_log.h"
#include "engine/scene/scene_manager.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/pipeline/match3_info_analytics.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

/// Five by five with no ready match. Swapping the red chip in the middle row to the left makes an L of five reds with
/// its corner in the middle; swapping the two chips at the lower left makes nothing.
constexpr std::string_view kLevel = R"({"$type": "LevelObject", "LevelInfo": {
  "Name": "level_1", "type": "puzzle/rules/MatchThreeSwapRule", "movesCount": 20,
  "colorsToGenerate": ["Red", "Green", "Blue", "Yellow"],
  "goals": [{"prefab": "puzzle/features/goals/color_collection_goal",
             "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 100}]}],
  "board": ["gbrgb",
            "byrby",
            "rrbry",
            "ygygb",
            "gbgyg"],
  "legend": {
    "r": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Red"}]}],
    "g": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Green"}]}],
    "b": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Blue"}]}],
    "y": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Yellow"}]}]}}})";

class SwapRuleScene : public GameTest {
 public:
  SwapRuleScene() {
    // StartLevel loads the scene, so the level text, the clock and the configuration have to come
    // first.
    AddResource("Level_Assets/level_1.json", kLevel);
    StartClock();
    InjectConfiguration();
    StartLevel();
  }

  // Can be called again while a level runs, which loads the scene anew. A timeout records a
  // failure but does not end the test.
  void StartLevel() {
    LoadScene("Match3");
    const bool waiting = WaitFor(
        [] {
          // Early in the load there may be no hub or no session yet; both count as not ready.
          const RunTimeData* hub = RunTimeData::SharedInstance();
          const SessionInfo* session = hub ? hub->Current() : nullptr;
          if (!session || !session->IsPlaying) return false;
          // The cast is unchecked and relies on kLevel naming MatchThreeSwapRule as its type.
          const auto& rule = static_cast<const MatchThreeSwapRule&>(session->Rule());
          return rule.IsInit && rule.IsControlAvaliable();
        },
        30);
    if (!waiting) ADD_FAILURE() << "the level never waited for a move";
  }

  // Looked up on each call, so that after a second StartLevel the accessors reach the new session.
  // They don't check for null and need a started level.
  SessionInfo& Session() const { return *RunTimeData::SharedInstance()->Current(); }
  MatchThreeSwapRule& Rule() const { return static_cast<MatchThreeSwapRule&>(Session().Rule()); }
  Slot* At(int x, int y) const { return RunTimeData::SharedInstance()->SlotManager->GetSlot({x, y}); }
  int MovesLeft() const { return Session().Design().movesCount; }

  bool SwapAndSettle(int x, int y, Side side) {
    Rule().SwapByPlayer(At(x, y), side);
    // Lets the swap begin; without it the wait could accept the idle state from before the move.
    Tick();
    return WaitFor([this] { return !Rule().IsSwapping() && Rule().IsControlAvaliable(); }, 20);
  }
};

TEST_F(SwapRuleScene, ASwapThatMatchesNothingSwingsBackForFree) {
  AChip* left = At(0, 0)->Chip();
  AChip* right = At(1, 0)->Chip();
  const Vec3 leftPlace = left->GetNode().Position();
  // Turns the bottom row from g b g y g into b g g y g. The moved green then has one green beside
  // it and one above, so neither line reaches three.
  Rule().SwapByPlayer(At(0, 0), Side::Right);
  Tick();
  EXPECT_TRUE(Rule().IsSwapping());
  ASSERT_TRUE(WaitFor([this] { return !Rule().IsSwapping(); }, 5));

  EXPECT_EQ(MovesLeft(), 20);
  // Comparing pointers shows that the very same chips came back, not just chips of the same
  // colours.
  EXPECT_EQ(At(0, 0)->Chip(), left);
  EXPECT_EQ(At(1, 0)->Chip(), right);
  EXPECT_EQ(left->GetNode().Position(), leftPlace);
  EXPECT_EQ(Rule().Mode, PlayingMode::Wait);
}

TEST_F(SwapRuleScene, AnLOfFiveLeavesAnAreaBombAtItsCornerForAMove) {
  // The middle row r r b r y becomes r r r b y, and the new red at (2, 2) also stands under the
  // reds at (2, 3) and (2, 4).
  ASSERT_TRUE(SwapAndSettle(3, 2, Side::Left));
  EXPECT_EQ(MovesLeft(), 19);
  const AChip* bomb = At(2, 2)->Chip();
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->GetNode().name, "SimpleBomb");
  EXPECT_EQ(Match3InfoAnalytics::Get()._bonusesAquiredDuringTime, 1);
}

TEST_F(SwapRuleScene, TwoTapsOnTheAreaBombSpendAMoveAndHitAllButTheCorners) {
  ASSERT_TRUE(SwapAndSettle(3, 2, Side::Left));
  std::vector<Vec2i> attacked;
  Object listening;
  // Added after the first swap, so that cells reported during that match stay out. Each cell is
  // kept once, however many reports name it, so the size counts distinct cells.
  Project::OnAttackedSlots->Add(&listening, [&attacked](const Project::Slots& cells) {
    for (const Slot* cell : cells) {
      if (std::ranges::find(attacked, cell->Position) == attacked.end()) attacked.push_back(cell->Position);
    }
  });

  Rule().TryTapOnBomb(At(2, 2), nullptr);
  EXPECT_EQ(MovesLeft(), 19) << "a first tap only selects";
  // The same cell as both pressed and selected makes this the second tap, which spends the move.
  Rule().TryTapOnBomb(At(2, 2), At(2, 2));
  EXPECT_EQ(MovesLeft(), 18);
  Wait(2);

  // The bomb's square of five less its corners covers the whole board but its corners.
  EXPECT_EQ(attacked.size(), 21U);
  // The 25 cells less these four give the 21 above; the count alone would not tell which ones were
  // spared.
  for (const Vec2i& corner : {Vec2i{0, 0}, Vec2i{0, 4}, Vec2i{4, 0}, Vec2i{4, 4}}) {
    EXPECT_EQ(std::ranges::count(attacked, corner), 0) << corner.x << ", " << corner.y;
  }
}

TEST_F(SwapRuleScene, TheHintShowsAfterTheIdleTime) {
  const int before = Match3InfoAnalytics::Get()._hintCount;
  // Stops a second short of the delay; the next wait ends a second past it, so exactly one hint
  // must fall in between.
  Wait(Rule().HintDelay - 1);
  EXPECT_EQ(Match3InfoAnalytics::Get()._hintCount, before);
  Wait(2);
  EXPECT_EQ(Match3InfoAnalytics::Get()._hintCount, before + 1);
  EXPECT_EQ(Rule().Moves.Top().From, (Vec2i{2, 2})) << "the L is the best move";
}

TEST_F(SwapRuleScene, TheHintedChipsSwellUntilTheMoveAndThenBurstInFull) {
  Wait(Rule().HintDelay + 0.1);
  std::vector<AChip*> hinted;
  for (const Ref<ASlotContent>& content : Rule().Moves.Top().Solution->Contents) {
    // Contents that are not chips are skipped, and the count below shows that none of the five was
    // lost.
    if (auto* chip = dynamic_cast<AChip*>(content.Get())) hinted.push_back(chip);
  }
  ASSERT_EQ(hinted.size(), 5U) << "the L of five";
  const auto scale = [](const AChip& chip) { return chip.GetNode().At("Picture").LocalScale().x; };
  // The green chip at (0, 0) is no part of the L and serves as the one that must not move.
  const float still = scale(*At(0, 0)->Chip());
  float largest = 0;
  // The move comes as the pictures are at their largest, well inside the loop that the hint plays.
  for (int tick = 0; tick < kTicksPerSecond && largest < 1.1f; ++tick) {
    Tick();
    largest = std::max(largest, scale(*hinted.front()));
  }
  EXPECT_GT(largest, 1.1f) << "the hint shows";
  EXPECT_EQ(scale(*At(0, 0)->Chip()), still) << "and only on the chips of the move";

  // An end of the L, neither the swapped chip nor the corner where the bomb appears. It is held by
  // reference from before the swap, because its slot may hold another chip later.
  AChip& matched = *At(0, 2)->Chip();
  ASSERT_NE(std::ranges::find(hinted, &matched), hinted.end());
  Rule().SwapByPlayer(At(3, 2), Side::Left);
  ASSERT_TRUE(WaitFor([&matched] { return !matched.Animator->IsComplete("Destroying"); }, 2)) << "no burst";
  Tick(3);
  // The end of the hint's loop must not cut the burst short.
  EXPECT_FALSE(matched.Animator->IsComplete("Destroying"));
}

TEST_F(SwapRuleScene, ASwapIntoAnEmptyCellAndATouchOffTheBoardAreQuietPlay) {
  std::vector<std::string> written;
  Object listening;
  EngineLog::Written().Add(&listening, [&written](const LogLine& line) {
    if (line.kind != LogKind::Message) written.push_back(line.text);
  });
  // No tick runs before the swap, so nothing has time to fall into the emptied cell.
  At(0, 1)->Chip()->Kill();
  EXPECT_TRUE(SwapAndSettle(1, 1, Side::Left));
  // Far outside the board, as a finger that lands on the sky does.
  Rule().Control(true, true, false, Vec2(500, 500), false);
  Rule().Control(false, false, false, Vec2(500, 500), true);
  Tick();
  EXPECT_TRUE(Rule().IsControlAvaliable());
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(written.empty()) << written.front();
}

TEST_F(SwapRuleScene, ALevelLeftInMidCascadeDoesNotHoldUpTheNext) {
  Rule().SwapByPlayer(At(3, 2), Side::Left);
  // Leaves the level while matches are still being resolved, not after the board has settled.
  ASSERT_TRUE(WaitFor([this] { return Rule().Mode == PlayingMode::Matching; }, 5));
  Tick(3);

  StartLevel();
  ASSERT_TRUE(SwapAndSettle(3, 2, Side::Left));
  ASSERT_NE(At(2, 2)->Chip(), nullptr);
  EXPECT_EQ(At(2, 2)->Chip()->GetNode().name, "SimpleBomb");
}

}  // namespace
}  // namespace ember
