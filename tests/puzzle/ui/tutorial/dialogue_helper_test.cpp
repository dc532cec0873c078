#include "puzzle/ui/tutorial/dialogue_helper.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/node.h"
#include "puzzle/board/grid/side.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/rules/matching/comparers.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/matching/match_three_swap_utils.h"
#include "puzzle/rules/matching/move.h"
#include "puzzle/rules/matching/priority_queue.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "support/game/refilled_level.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

/// A lesson whose finger shows one swap in column 3, and a second later another in column 5 that stays up, under a
/// bubble that waits for a tap.
constexpr const char* kLesson = R"([{"prefab": "puzzle/tutorial/Dialogue", "parameters": [{"name": "actions", "Text":
  "<dialogue><ActionHelper slots=\"(3, 3);(3, 4)\"/><ActionDelay>1</ActionDelay><ActionHelper slots=\"(5, 3);(5, 4)\" autohide=\"0\"/><ActionDialog text_token=\"level1_swap\" disactive_black_per_hide=\"0\"/></dialogue>"}]}])";

constexpr const char* kCatalogue = R"({"$type": "LevelsAssetDecompose", "Levels": [{"Number": 1, "Name": "lesson"}]})";

constexpr Vec2i kSecondPathStart{5, 3};
constexpr double kWatchedSeconds = 4;
constexpr float kTolerance = 1e-3f;

class DialogueFinger : public TownTest {
 public:
  DialogueFinger() {
    AddResource("config/LevelsAssetDecompose.json", kCatalogue);
    AddResource("Level_Assets/lesson.json", RefilledLevel("lesson", 20, kLesson));
    EnterTown();
  }

  static DialogueHelper* Finger() {
    RunTimeData* hub = RunTimeData::SharedInstance();
    return hub && hub->RuntimeContentManager ? hub->RuntimeContentManager->Find<DialogueHelper>() : nullptr;
  }
};

// A finger step that follows another takes the finger over: from then on only the new path is shown, however far
// the earlier one had got, and only the new step's autohide decides whether a move takes it away.
TEST_F(DialogueFinger, AFingerStepThatFollowsAnotherTakesTheFingerOver) {
  Wait(1);
  TapNode("PlayLevel");
  TapNode("Match3LevelInfoPopup/Frame/Body/Play");
  AwaitArrival();
  ASSERT_TRUE(WaitFor(
      [] { return Finger() && Finger()->slots.size() == 2 && Finger()->slots.front() == kSecondPathStart; }, 30))
      << "the second path never shows";
  DialogueHelper& finger = *Finger();
  const float column =
      RunTimeData::SharedInstance()->SlotManager->GetSlot(kSecondPathStart)->GetNode().Position().x + finger._xOffset;
  int strayTicks = 0;
  for (int tick = 0; tick < kWatchedSeconds * kTicksPerSecond; ++tick) {
    Tick();
    const bool isSeen = finger.renderer && finger.renderer->IsEnabled() && finger.renderer->color.a > 0;
    strayTicks += isSeen && std::abs(finger.GetNode().Position().x - column) > kTolerance;
  }
  EXPECT_EQ(strayTicks, 0) << "the earlier path still moves the finger that is seen";

  // The second path does not hide itself, so a move leaves it up.
  SessionInfo& session = *RunTimeData::SharedInstance()->Current();
  auto& rule = dynamic_cast<MatchThreeSwapRule&>(session.Rule());
  PriorityQueue<Move> moves(16, MoveComparer{});
  MatchThreeSwapUtils::FindMoves(moves, rule.SlotManager(), rule.BombMixes, rule.Squares);
  ASSERT_GT(moves.Count(), 0);
  const int movesLeft = session.GetMovesCount();
  rule.SwapByPlayer(rule.SlotManager().GetSlot(moves.Top().From),
                    SideExtension::ToSide(moves.Top().To - moves.Top().From));
  ASSERT_TRUE(WaitFor([&] { return session.GetMovesCount() != movesLeft; }, 10)) << "the swap took no move";
  Wait(1);
  EXPECT_EQ(finger.slots.size(), 2U) << "the earlier path's autohide took the finger away";
}

}  // namespace
}  // namespace ember
