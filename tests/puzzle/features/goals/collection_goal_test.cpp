/*
 * Destroys test blocks on a grid eight wide and one high and compares the goal's count, its
 * completion and the text of its counter. The two goal templates differ only in the collection
 * effect. Without one, a destroyed block lowers the count within two frames; with one, the count
 * falls when the icon lands, while completion already reckons with the icons in flight. Goal() has
 * to run before Shown(), since it sets the counter that Shown() reads.
 */
#include "puzzle/features/goals/collection_goal.h"

#include <gtest/gtest.h>

#include "../../board/board_fixture.h"
#include "engine/widgets/ui_text.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_goal_info.h"
#include "puzzle/board/project.h"
#include "puzzle/ui/hud/target_counter.h"
#include "puzzle/ui/hud/target_win_elements.h"

namespace ember {
namespace {

/// Goals that count the test blocks: so many of them, with or without a flight.
class CollectionGoalTest : public BoardTest {
 public:
  CollectionGoalTest() {
    AddResource("templates/test_goal/Five.json", R"({"behaviours": {"CollectionGoal": {
        "target": "test_board/TestBlock", "counter": "puzzle/hud/target_counter"}}})");
    AddResource("templates/test_goal/FiveFlying.json", R"({"behaviours": {"CollectionGoal": {
        "target": "test_board/TestBlock", "counter": "puzzle/hud/target_counter",
        "collectionEffect": "puzzle/effects/collection"}}})");
    for (const char* item : {"test_goal/Five", "test_goal/FiveFlying", "puzzle/effects/collection"}) {
      Catalogue().AllItems.push_back({TemplateRef<>(item), ""});
    }
    Catalogue().Initialize();
    Hub().FieldAssistant = &Node::Create("Field").Add<FieldAssistant>();
    MakeGrid(8, 1);
  }

  // The counter comes from the goal's own CreateCounters() and is kept in the field for Shown(),
  // so a second call in one test would leave only the later goal's counter to read.
  CollectionGoal& Goal(const char* name, int count) {
    CollectionGoal& goal = *Catalogue().Emit<CollectionGoal>(name);
    LevelGoalInfo info;
    info["count"].SetInt(count);
    goal.SetInfo(info, nullptr, nullptr);
    counter = goal.CreateCounters().front();
    counter->GetNode().SetParent(&Node::Create("Panel"), Keep::LocalPlace);
    goal.SubsribeToUpdate(*counter);
    goal.Control(false);
    return goal;
  }

  /// Its destruction reaches the goal a frame on.
  void DestroyBlock(int x) {
    Place<TestBlock>(x, 0).Hit(HitReason::Explosion, false);
    Tick(2);
  }
  /// What the counter shows on the board: what is left.
  std::string Shown() const { return counter->WinElementsDefault->counter->text; }

  TargetCounter* counter = nullptr;
};

TEST_F(CollectionGoalTest, CountsItsKindUntilMetAndThenNoMore) {
  CollectionGoal& goal = Goal("Five", 5);
  EXPECT_EQ(Shown(), "5");
  Place<TestChip>(0, 0).Hit(HitReason::Explosion, true);  // not its kind
  Tick(2);
  // The chip left the count at 5, so blocks 1 to 4 bring it to 1 and the goal is still open.
  for (int x = 1; x < 5; ++x) DestroyBlock(x);
  EXPECT_FALSE(goal.IsComplete());
  EXPECT_EQ(Shown(), "1");
  DestroyBlock(5);
  EXPECT_TRUE(goal.IsComplete());
  EXPECT_TRUE(goal.Scored);
  EXPECT_TRUE(counter->IsCompleted());
  // One block too many: the count stays at 0 and does not go below it.
  DestroyBlock(6);
  EXPECT_EQ(goal.Count(), 0);

  std::vector<ALevelGoal::GoalPropertyInfo> properties;
  goal.GetCurrentCount(properties);
  ASSERT_EQ(properties.size(), 1u);
  // The total remains the 5 of the record, while factCount is what is still left.
  EXPECT_EQ(properties[0].totalCount, 5);
  EXPECT_EQ(properties[0].factCount, 0);
}

TEST_F(CollectionGoalTest, IconsInFlightCountTowardsTheGoalAndAreCountedOnArrival) {
  CollectionGoal& goal = Goal("FiveFlying", 3);
  TestBlock& next = Place<TestBlock>(7, 0);
  // A wanted block is worth 100 while more than one is missing. With two icons in flight 3 - 2 = 1
  // is missing and it is worth 120; with three in flight nothing is missing and it is worth 0.
  EXPECT_EQ(goal.EvaluateContent(next), 100);
  DestroyBlock(0);
  DestroyBlock(1);
  EXPECT_EQ(goal.EvaluateContent(next), 120);  // one more would finish it
  EXPECT_FALSE(goal.IsComplete());
  DestroyBlock(2);
  EXPECT_TRUE(goal.IsComplete());
  EXPECT_EQ(goal.EvaluateContent(next), 0);
  // Completion does not wait for the icons, but Count() and Scored do: none has landed yet.
  EXPECT_EQ(goal.Count(), 3);
  EXPECT_FALSE(goal.Scored);

  // Enough are flying: a fourth sends no icon and is never counted.
  DestroyBlock(3);
  Wait(3);
  EXPECT_EQ(goal.Count(), 0);
  EXPECT_TRUE(goal.Scored);
  EXPECT_TRUE(counter->IsCompleted());
  // In its other mode the counter shows what was collected out of the total, here 3 of 3, instead
  // of what is left.
  counter->ChangeCounterMode();
  goal.Control(true);
  EXPECT_EQ(counter->LoseCounter_Counter->text, "<color=green>3</color>/3");
}

TEST_F(CollectionGoalTest, AKilledGoalCountsNothingOfTheNextLevel) {
  CollectionGoal& goal = Goal("Five", 5);
  DestroyBlock(0);
  goal.Kill();
  DestroyBlock(1);
  // Kill() leaves the count at 0, not at the 4 that one block of five would give, and the block
  // destroyed afterwards changes neither value.
  EXPECT_EQ(goal.Count(), 0);
  EXPECT_FALSE(goal.Scored);
}

}  // namespace
}  // namespace ember
