#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_manager.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/character/character_boosters.h"
#include "puzzle/boosters/character/cumulitive_buster_decorations.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/pipeline/reaction.h"
#include "puzzle/ui/hud/info.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

/// Five by five with no ready match. Swapping the red chip in the middle row to the left makes an L of five reds.
std::string Level(const std::string& booster, int amount, const std::string& switchedOn = "true") {
  return R"({"$type": "LevelObject", "LevelInfo": {
  "Name": "level_1", "type": "puzzle/rules/MatchThreeSwapRule", "movesCount": 20,
  "colorsToGenerate": ["Red", "Green", "Blue", "Yellow"],
  "hasCumulitiveBooster": )" +
         switchedOn + R"(, "CumulitiveBooster": ")" + booster + R"(", "CumulitiveAmount": )" + std::to_string(amount) +
         R"(,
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
}

class CharacterBoosters : public GameTest {
 public:
  void Start(const std::string& level) {
    AddResource("Level_Assets/level_1.json", level);
    StartClock();
    InjectConfiguration();
    Reaction::OnCumulativeBoosterFeel->Add(&_listening, [this] { ++fired; });
    Reaction::OnCumulativeBoosterUsed->Add(&_listening, [this] { ++used; });
    LoadScene("Match3");
    if (!WaitForMove()) ADD_FAILURE() << "the level never waited for a move";
  }

  bool WaitForMove() {
    return WaitFor(
        [] {
          const RunTimeData* hub = RunTimeData::SharedInstance();
          const SessionInfo* session = hub ? hub->Current() : nullptr;
          if (!session || !session->IsPlaying) return false;
          const auto& rule = static_cast<const MatchThreeSwapRule&>(session->Rule());
          return rule.IsInit && rule.IsControlAvaliable();
        },
        30);
  }

  SessionInfo& Session() const { return *RunTimeData::SharedInstance()->Current(); }
  MatchThreeSwapRule& Rule() const { return static_cast<MatchThreeSwapRule&>(Session().Rule()); }
  Slot* At(int x, int y) const { return RunTimeData::SharedInstance()->SlotManager->GetSlot({x, y}); }
  CumulitiveBusterDecorations& Display() const { return *RunTimeData::SharedInstance()->Info->CumulitiveUI; }

  int fired = 0;
  int used = 0;

 private:
  Object _listening;
};

TEST_F(CharacterBoosters, Debug) {
  Start(Level("puzzle/boosters/characters/DorrinBooster", 3));
  ASSERT_TRUE(Session().CumulitiveBooster);
  EXPECT_TRUE(Display().CharacterUI->IsActiveSelf());
  EXPECT_EQ(Display().Character->ChildCount(), 1);
  EXPECT_TRUE(Display().CharacterController);
}

}  // namespace
}  // namespace ember
