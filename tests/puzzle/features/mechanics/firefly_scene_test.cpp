// Fireflies on a played board: where they fly, what they leave, how many the board keeps, and what the goal counts.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/board/contents/chip.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/features/goals/firefly_goal.h"
#include "puzzle/features/mechanics/firefly_chip.h"
#include "puzzle/features/mechanics/firefly_reaction.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/random/m3_random.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

// The digits put a free firefly of one colour on a cell, while "c" and "f" list a Chains block
// after the chip or firefly, so a test can set a free piece beside a held one. The text is a run
// of object members without outer braces, ready to be added to a legend.
constexpr const char* kFireflyKeys =
    R"("1": [{"name": "FireflyChip", "parameters": [{"name": "color", "ItemColor": "Red"}]}],
  "2": [{"name": "FireflyChip", "parameters": [{"name": "color", "ItemColor": "Green"}]}],
  "3": [{"name": "FireflyChip", "parameters": [{"name": "color", "ItemColor": "Blue"}]}],
  "h": [{"name": "HorizontalBomb"}],
  "c": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Blue"}]}, {"name": "Chains", "type": "Block"}],
  "f": [{"name": "FireflyChip", "parameters": [{"name": "color", "ItemColor": "Green"}]}, {"name": "Chains", "type": "Block"}])";

class FireflyScene : public SmallBoardScene {
 public:
  /// One run of the firefly reaction, to its end.
  void React() {
    // The test runs the routine itself: each check of the condition takes one step, and a false
    // from Step() means that the run is over. The assertion leaves only this helper when it fails,
    // so a test that calls it goes on to its own checks.
    FireflyReaction reaction(Rule());
    Routine run = reaction.React(*RunTimeData::SharedInstance()->SlotManager);
    ASSERT_TRUE(WaitFor([&run] { return !run.Step(); }, 10)) << "the fireflies never landed";
  }

  /// Chips of each colour on the board, plain chips and fireflies told apart.
  std::map<std::pair<std::string, int>, int> ColoursOnTheBoard() const {
    // The key pairs the node's name with the colour's number, so a red "FireflyChip" and a red
    // "SimpleChip" are counted apart.
    std::map<std::pair<std::string, int>, int> counts;
    for (const auto& [cell, slot] : RunTimeData::SharedInstance()->SlotManager->AllActive) {
      const AChip* chip = slot->Chip();
      // An empty cell and a chip without a colour both end up as a null pointer here and are left
      // out of the counts.
      if (const IColored* colored = chip ? chip->Colored() : nullptr) {
        ++counts[{chip->GetNode().name, static_cast<int>(colored->Color())}];
      }
    }
    return counts;
  }

  // Adds up the entries of one colour whatever the chip's name, so a plain chip that turns into a
  // firefly of the same colour leaves the sum as it was.
  int AllOfColour(ItemColor color) const {
    int count = 0;
    for (const auto& [key, number] : ColoursOnTheBoard()) {
      if (key.second == static_cast<int>(color)) count += number;
    }
    return count;
  }

  std::vector<FireflyChip*> Fireflies() const {
    return RunTimeData::SharedInstance()->RuntimeContentManager->GetAll<FireflyChip>();
  }
};

TEST_F(FireflyScene, AFireflyTakesAPlainChipsColourAndCellAndLeavesOneOfItsOwn) {
  Start(SmallBoardLevel({"rgbyr", "gbyrg", "b1rgb", "yrgby"}, kFireflyKeys));
  // The rows are written top first, so the "1" in the third of four rows stands at (1, 1). The
  // sums are taken before the flight, which should only exchange colours between two cells.
  const int reds = AllOfColour(ItemColor::Red);
  const int blues = AllOfColour(ItemColor::Blue);
  React();
  ASSERT_EQ(Fireflies().size(), 1u);
  const FireflyChip& firefly = *Fireflies().front();
  ASSERT_NE(firefly.GetSlot(), nullptr);
  EXPECT_NE(firefly.GetSlot()->Position, Vec2i(1, 1));
  EXPECT_EQ(ChipAt(1, 1), "SimpleChip");
  EXPECT_EQ(At(1, 1).Color(), ItemColor::Red);
  EXPECT_EQ(AllOfColour(ItemColor::Red), reds);
  EXPECT_EQ(AllOfColour(ItemColor::Blue), blues);
  // Slot and chip must point at each other once the firefly has landed; the check on GetSlot()
  // above covers just one direction.
  EXPECT_EQ(firefly.GetSlot()->Chip(), &firefly);
  EXPECT_FALSE(firefly.IsAnimating);
}

TEST_F(FireflyScene, WithOnePlainChipForTwoFirefliesOnlyOneFlies) {
  // Swapping a bomb is the board's only move; the fireflies and the chip may have been shuffled, so the plain chip
  // is looked for.
  Start(SmallBoardLevel({"hhh", "12b"}, kFireflyKeys));
  // The bottom row holds the level's single plain chip, and finding it is what ends this search.
  int plain = 0;
  while (ChipAt(plain, 0) != "SimpleChip") ++plain;
  // Read before the reaction, because afterwards this cell holds the firefly.
  const ItemColor blue = At(plain, 0).Color();
  React();
  EXPECT_EQ(ChipAt(plain, 0), "FireflyChip");
  EXPECT_EQ(At(plain, 0).Color(), blue) << "it took the plain chip's colour";
  EXPECT_EQ(Fireflies().size(), 2u);
  int plainChips = 0;
  // Each comparison adds 0 or 1. The flight uses up the one plain chip and leaves another on the
  // cell it started from, so the sum is 1 again.
  for (int x = 0; x < 3; ++x) plainChips += ChipAt(x, 0) == "SimpleChip";
  EXPECT_EQ(plainChips, 1) << "the one that flew left a chip behind; the other stayed";
}

TEST_F(FireflyScene, NeitherFliesNorTakesAChipUnderABlock) {
  // In the bottom row only "1" at (0, 0) and "y" at (3, 0) are free of chains, which leaves a
  // single possible flight, from the first to the last cell.
  Start(SmallBoardLevel({"hhhh", "1cfy"}, kFireflyKeys));
  React();
  EXPECT_EQ(ChipAt(3, 0), "FireflyChip") << "the free firefly took the free plain chip";
  EXPECT_EQ(ChipAt(0, 0), "SimpleChip");
  EXPECT_EQ(ChipAt(1, 0), "SimpleChip") << "the chained chip stays";
  EXPECT_EQ(ChipAt(2, 0), "FireflyChip") << "the chained firefly stays";
}

TEST_F(FireflyScene, EachFlightDrawsATargetAndSixPointsOfItsWay) {
  Start(SmallBoardLevel({"rgbyr", "gbyrg", "b1rgb", "yrgby"}, kFireflyKeys));
  int draws = 0;
  Object listening;
  // The listener joins after Start(), so numbers drawn while the level was being set up are not
  // counted. With one firefly on the board the total is 1 for the target and 6 for the way, 7 in
  // all.
  M3Random::ValueGenerated->Add(&listening, [&draws](double) { ++draws; });
  React();
  EXPECT_EQ(draws, 7);
}

TEST_F(FireflyScene, TheBoardTopsItsFirefliesUpWithPlainChipsOfTheirOwnColours) {
  Start(SmallBoardLevel({"rgbyr", "gbyrg", "b1rgb", "yrgby"}, kFireflyKeys,
                        {.extensions = R"([{"prefab": "puzzle/features/mechanics/firefly_extension",
                                         "parameters": [{"name": "MinAmount", "Float": 3}]}])"}));
  // The first wait for a move already topped the board up.
  EXPECT_EQ(Fireflies().size(), 3u);
  // The authored board has six red chips, counting its firefly, five green, five blue and four yellow.
  EXPECT_EQ(AllOfColour(ItemColor::Red), 6);
  EXPECT_EQ(AllOfColour(ItemColor::Green), 5);
  EXPECT_EQ(AllOfColour(ItemColor::Blue), 5);
  EXPECT_EQ(AllOfColour(ItemColor::Yellow), 4);
}

TEST_F(FireflyScene, TheGoalCountsTheLevelsColoursByPlaceAndIsMetWithTheLastFireflyInFlight) {
  // The level's first colour is blue: "count_0" asks for blue fireflies.
  Start(SmallBoardLevel({"rgbyr", "gbyrg", "b3rgb", "yrgby"}, kFireflyKeys,
                        {.goals = R"([{"prefab": "puzzle/features/goals/firefly_goal",
                                     "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 1}]}])",
                         .colors = R"(["Blue", "Red", "Green", "Yellow"])"}));
  auto& goal = *Session().Goals().front().As<FireflyGoal>();
  // One entry with a count of 1 comes from "count_0" alone; the colour is looked up by its place
  // in the level's list, where Blue is first.
  ASSERT_EQ(goal.ColorTarget.Entries().size(), 1u);
  EXPECT_EQ(goal.ColorTarget.Entries().front(), std::pair(ItemColor::Blue, 1));
  EXPECT_TRUE(goal.CanCompleteNow(*At(1, 1).Chip()));
  At(1, 1).Hit(HitReason::Explosion, true);
  // The wait ends as soon as the goal calls itself complete, while the firefly is still under way.
  // That is why the blue entry can still be read as 1 on the next line: completion takes the
  // flight into account, the entry does not yet.
  ASSERT_TRUE(WaitFor([&goal] { return goal.IsComplete(); }, 2));
  EXPECT_EQ(goal.ColorTarget[ItemColor::Blue], 1) << "counted only when it lands";
}

}  // namespace
}  // namespace ember
