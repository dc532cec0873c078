/*
 * Checks a goal that wants a number of chips for each colour. ColorGoalTest raises the destruction
 * event by hand for chips that lie on no board, and its goal has no collection effect, so a chip
 * is counted within the call. ColorGoalFlight hits real chips on a board with an effect, where the
 * numbers in ColorTarget fall only as the icons land. In both, SetInfo must come before the first
 * chip, because it fills ColorTarget.
 */
#include "puzzle/features/goals/color_collection_goal.h"

#include <gtest/gtest.h>

#include "../../board/board_fixture.h"
#include "engine/data/record.h"
#include "engine/engine.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_goal_info.h"
#include "puzzle/board/project.h"
#include "puzzle/features/goals/target_counter_color.h"
#include "support/engine_test.h"

namespace ember {
namespace {

// The kind that the goal's template names as its target. Tests write the colour field directly
// before the chip is announced.
class GoalChip final : public AChip, public IColored {
 public:
  ItemColor Color() const override { return color; }
  void SetColor(ItemColor value) override { color = value; }
  bool WasPainted() const override { return true; }
  void SetWasPainted(bool /*value*/) override {}

  ItemColor color = ItemColor::Red;
};

// Green is a colour the goal wants in the test that uses this chip, so only its kind can be the
// reason it is not counted.
class OtherChip final : public AChip, public IColored {
 public:
  ItemColor Color() const override { return ItemColor::Green; }
  void SetColor(ItemColor /*value*/) override {}
  bool WasPainted() const override { return true; }
  void SetWasPainted(bool /*value*/) override {}
};

class ColorGoalTest : public EngineTest {
 protected:
  ColorGoalTest() {
    // The types are registered before the template and the scene text that name them are loaded.
    Service<TypeRegistry>().Add<GoalChip, OtherChip, ColorCollectionGoal>();
    AddResource("templates/test/goal_chip.json", R"({"name": "GoalChip", "behaviours": {"GoalChip": {}}})");
    Scene& scene = LoadSceneText(R"({"nodes": [{"name": "Board", "children": [
        {"name": "Goal", "behaviours": {"ColorCollectionGoal": {"target": "test/goal_chip"}}}]}]})");
    _goal = &scene.Find("Board/Goal")->Require<ColorCollectionGoal>();
    _goal->Initialize();
  }

  void SetInfo(std::vector<std::pair<std::string, int>> parameters) {
    LevelGoalInfo info;
    for (const auto& [name, value] : parameters) info[name].SetInt(value);
    _goal->SetInfo(info, nullptr, nullptr);
  }

  // Each chip is a new node in no slot, and only the event that announces its destruction is
  // raised. No frame has to pass before the goal is read.
  void Destroy(ItemColor color, int times = 1) {
    for (int i = 0; i < times; ++i) {
      GoalChip& chip = Node::Create("GoalChip").Add<GoalChip>();
      chip.color = color;
      Project::OnSlotContentPrepareToDestroy->Raise(chip);
    }
  }

  ColorCollectionGoal* _goal = nullptr;
};

TEST_F(ColorGoalTest, CountsTheWantedColoursOfItsKindAndNothingElse) {
  // "count" is how many colour numbers to read: green is 1 and orange 5.
  SetInfo({{"count", 7}, {"count_1", 10}, {"count_5", 8}});
  // A count of 7 reads the numbers 0 to 6. Only 1 and 5 are given, and a colour without a number
  // gets no entry.
  ASSERT_EQ(_goal->ColorTarget.Entries().size(), 2u);
  EXPECT_EQ(_goal->ColorTarget.Entries()[0].first, ItemColor::Green);
  EXPECT_EQ(_goal->ColorTarget.Entries()[1].first, ItemColor::Orange);

  // Red is of the right kind but not wanted; the other chip is green but of the wrong kind. The
  // green number therefore stays at 10.
  Destroy(ItemColor::Red);
  OtherChip& other = Node::Create("OtherChip").Add<OtherChip>();
  Project::OnSlotContentPrepareToDestroy->Raise(other);
  EXPECT_FALSE(_goal->Scored);
  EXPECT_EQ(_goal->ColorTarget[ItemColor::Green], 10);

  Destroy(ItemColor::Green, 10);
  EXPECT_FALSE(_goal->IsComplete());
  Destroy(ItemColor::Green);  // no longer wanted
  // The eleventh green chip does not take the number to -1.
  EXPECT_EQ(_goal->ColorTarget[ItemColor::Green], 0);
  Destroy(ItemColor::Orange, 8);
  EXPECT_TRUE(_goal->IsComplete());
  EXPECT_TRUE(_goal->Scored);
}

TEST_F(ColorGoalTest, AGoalOfAnyColourTakesEveryChipOfItsKind) {
  // No "count" is given here, so no colour has a number of its own: three chips of three different
  // colours meet the goal together.
  SetInfo({{"univeral", 3}});
  Destroy(ItemColor::Red);
  Destroy(ItemColor::Blue);
  EXPECT_FALSE(_goal->IsComplete());
  Destroy(ItemColor::DarkBlue);
  EXPECT_TRUE(_goal->IsComplete());
}

TEST_F(ColorGoalTest, ReadsOnlyTheColourNumbersThatTheCountNames) {
  // A count of 1 reads only "count_0", so the 5 given for green is passed over and looking green
  // up yields 0.
  SetInfo({{"count", 1}, {"count_0", 2}, {"count_1", 5}});
  EXPECT_EQ(_goal->ColorTarget.Entries().size(), 1u);
  EXPECT_EQ(_goal->ColorTarget[ItemColor::Green], 0);
}

TEST_F(ColorGoalTest, ValuesWhatItStillWantsForTheAirplanes) {
  SetInfo({{"count", 1}, {"count_0", 2}});
  GoalChip& red = Node::Create("GoalChip").Add<GoalChip>();
  GoalChip& blue = Node::Create("GoalChip").Add<GoalChip>();
  blue.color = ItemColor::Blue;
  // Two reds are wanted, so one is worth 100, and blue is worth nothing. After one red a single
  // one is missing and its worth rises to 120; after the second it is 0.
  EXPECT_EQ(_goal->EvaluateContent(red), 100);
  EXPECT_EQ(_goal->EvaluateContent(blue), 0);
  Destroy(ItemColor::Red);
  EXPECT_EQ(_goal->EvaluateContent(red), 120);  // it would finish the colour
  Destroy(ItemColor::Red);
  EXPECT_EQ(_goal->EvaluateContent(red), 0);
}

TEST_F(ColorGoalTest, ShowsOnTheLoseScreenWhatWasCollectedOfEachColour) {
  // The numbers 0 to 2 are read, and 1 is not given, which leaves two colours: 4 reds and 2 blues.
  SetInfo({{"count", 3}, {"count_0", 4}, {"count_2", 2}});
  Destroy(ItemColor::Red);
  Destroy(ItemColor::Blue, 2);
  TargetCounterColor& red = Node::Create("Red").Add<TargetCounterColor>();
  // The goal tells the counters apart by their colour, so it is set before they are subscribed.
  red.SetColor(ItemColor::Red);
  TargetCounterColor& blue = Node::Create("Blue").Add<TargetCounterColor>();
  blue.SetColor(ItemColor::Blue);

  std::vector<ALevelGoal::GoalPropertyInfo> properties;
  _goal->SubsribeToUpdate(red);
  _goal->SubsribeToUpdate(blue);
  _goal->GetCurrentCount(properties);
  ASSERT_EQ(properties.size(), 2u);
  EXPECT_EQ(properties[0].name, "Goal_Red");
  EXPECT_EQ(properties[0].totalCount, 4);
  // factCount is what is left: 4 - 1 = 3 for red, and 2 - 2 = 0 for blue.
  EXPECT_EQ(properties[0].factCount, 3);
  EXPECT_EQ(properties[1].name, "Goal_Blue");
  EXPECT_EQ(properties[1].factCount, 0);

  // A counter that is gone is passed over.
  red.GetNode().Destroy();
  Tick();
  // Emptied first, so that the size below counts only what this call reports: the blue counter
  // alone.
  properties.clear();
  _goal->GetCurrentCount(properties);
  EXPECT_EQ(properties.size(), 1u);
}

// The goal with a collection effect on a board three cells wide, one cell for each chip that the
// test destroys. No counter is made or subscribed here.
class ColorGoalFlight : public BoardTest {
 public:
  ColorGoalFlight() {
    AddResource("templates/test_goal/Goal.json", R"({"behaviours": {"ColorCollectionGoal": {
        "target": "test_board/TestChip", "CollectionEffect": "puzzle/effects/collection"}}})");
    for (const char* item : {"test_goal/Goal", "puzzle/effects/collection"}) {
      Catalogue().AllItems.push_back({TemplateRef<>(item), ""});
    }
    Catalogue().Initialize();
    Hub().FieldAssistant = &Node::Create("Field").Add<FieldAssistant>();
    MakeGrid(3, 1);
    goal = Catalogue().Emit<ColorCollectionGoal>("Goal");
    LevelGoalInfo info;
    info["count"].SetInt(2);
    // A count of 2 reads the numbers 0 and 1, and only green has one: two green chips are wanted.
    info["count_1"].SetInt(2);
    goal->SetInfo(info, nullptr, nullptr);
  }

  void DestroyGreen(int x) {
    TestChip& chip = Place<TestChip>(x, 0);
    // The colour has to be set before the hit, since the goal judges the chip by it when its
    // destruction is announced.
    chip.color = ItemColor::Green;
    chip.Hit(HitReason::Matching, false);
  }

  ColorCollectionGoal* goal = nullptr;
};

TEST_F(ColorGoalFlight, IsMetOnceTheLastChipsItNeedsTakeOffAndCountsThemOnArrival) {
  DestroyGreen(0);
  Tick(2);
  EXPECT_FALSE(goal->IsComplete());
  DestroyGreen(1);
  Tick(2);
  EXPECT_TRUE(goal->IsComplete());
  // Both icons are still in the air: the goal is met, yet the number has not fallen and nothing is
  // scored.
  EXPECT_EQ(goal->ColorTarget[ItemColor::Green], 2);
  EXPECT_FALSE(goal->Scored);

  // Enough are flying: a third chip sends no icon and is not counted.
  DestroyGreen(2);
  Wait(3);
  // Two landed icons take 2 to 0; the third chip changed nothing.
  EXPECT_EQ(goal->ColorTarget[ItemColor::Green], 0);
  EXPECT_TRUE(goal->Scored);
  EXPECT_TRUE(goal->IsComplete());
}

}  // namespace
}  // namespace ember
