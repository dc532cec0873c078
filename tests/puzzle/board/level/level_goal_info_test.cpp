/*
 * Checks how a level's goal decides whether a content counts towards it, and how many counters a
 * preview of the goals shows. The first test sets a content's colour and its template against a
 * goal that targets `test/ACoin`; the second builds a whole design and asks it for its counters.
 */
#include "puzzle/board/level/level_goal_info.h"

#include "puzzle/board/level/level_design.h"
#include "puzzle/board/level/slot_settings.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

class LevelGoalInfoCollecting : public GameTest {
 public:
  LevelGoalInfoCollecting() {
    AddResource("templates/test/ACoin.json", R"({"behaviours": {"ACoin": {}}})");
    AddResource("templates/test/Plain.json", "{}");
    AddResource("templates/test/CoinGoal.json", R"({"behaviours": {"ColorCollectionGoal": {"target": "test/ACoin"}}})");
  }
};

TEST_F(LevelGoalInfoCollecting, TakesTheGoalsKindAndTheAuthoredColour) {
  LevelGoalInfo goal(TemplateRef<>("test/CoinGoal"));
  const Node& coin = TemplateRef<>("test/ACoin").Root();
  const Node& other = TemplateRef<>("test/Plain").Root();
  SlotContent yellow("Coin", SlotContent::Type::Chip);
  yellow[SlotContent::kColorKey].ItemColor = ItemColor::Yellow;

  // Yellow has colour index 3. The index -1 and the universal one accept it too, while 2 names
  // another colour; with `other` the colour fits but the template is not the goal's target.
  EXPECT_TRUE(goal.CanCollectIt(yellow, coin, 3));
  EXPECT_TRUE(goal.CanCollectIt(yellow, coin, -1));
  EXPECT_TRUE(goal.CanCollectIt(yellow, coin, LevelGoalInfo::kUniversalColorIndex));
  EXPECT_FALSE(goal.CanCollectIt(yellow, coin, 2));
  EXPECT_FALSE(goal.CanCollectIt(yellow, other, 3));

  // A content without a colour is given one, `Unknown`, which no colour index names.
  SlotContent plain("Coin", SlotContent::Type::Chip);
  EXPECT_FALSE(goal.CanCollectIt(plain, coin, 0));
  EXPECT_TRUE(plain.HasParameter(SlotContent::kColorKey));
}

TEST_F(LevelGoalInfoCollecting, APreviewHasACounterForEachColourOfEachGoal) {
  LevelDesign design;
  design.colorsToGenerate = {ItemColor::Blue, ItemColor::Red, ItemColor::Green};
  LevelGoalInfo& goal = design.goals.emplace_back(TemplateRef<>("puzzle/features/goals/color_collection_goal"));
  goal.SetCountToCollect(2, -1);
  goal.SetCountToCollect(5, 0);
  goal.SetCountToCollect(7, 1);
  design.goals.emplace_back(TemplateRef<>("test/Plain"));

  const std::vector<Node*> counters = design.GetGoals();
  // Three amounts and two goals give only two counters. `test/Plain` has no goal behaviour, and a
  // design containing it must still be previewed without an error.
  EXPECT_EQ(counters.size(), 2U);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ember
