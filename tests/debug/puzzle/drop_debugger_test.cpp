/*
 * Checks the tool that makes trial draws from a level's generators and counts the colours that
 * come out. Each test starts a small board, runs the count once and reads the counters or the
 * lines written to the engine log. The last one makes sure that counting leaves the level's own
 * random draws untouched.
 */
#include "debug/puzzle/drop_debugger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine_log.h"
#include "puzzle/rules/random/m3_random.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

class DropStatistics : public SmallBoardScene {
 public:
  static DropDebugger& Debugger() { return *Scenes().Active().FindFirst<DropDebugger>(Among::All); }
};

TEST_F(DropStatistics, CountsEveryGeneratorsDrawsAndWritesTheTotals) {
  // Four generators on the top row.
  Start(SmallBoardLevel({"RGBY", "gbyr", "bgry"}));
  std::vector<std::string> lines;
  // Declared after the list that the listener writes to, so it is destroyed first when the test
  // ends.
  const Lifetime listening;
  EngineLog::Written().Add(&listening, [&](const LogLine& line) { lines.push_back(line.text); });

  Debugger().CheckPureGeneration();

  ASSERT_EQ(Debugger()._iterationsCount, DropDebugger::kDefaultIterations);
  EXPECT_EQ(Debugger().TotalGenerated(), 60);
  std::vector<ItemColor> colors;
  for (const auto& [color, count] : Debugger().ColorsCounter()) colors.push_back(color);
  EXPECT_EQ(colors, (std::vector{ItemColor::Red, ItemColor::Green, ItemColor::Blue, ItemColor::Yellow}));
  // One line for each of the four colours and two for the totals make six.
  ASSERT_GE(lines.size(), 6U);
  // Searching backwards from position 0 can match at the very start alone, so this checks the
  // beginning of the line.
  EXPECT_EQ(lines[0].rfind("Red: ", 0), 0U) << lines[0];
  EXPECT_EQ(lines[lines.size() - 2], "total generated:60");
  EXPECT_EQ(lines.back(), "total pools:10");
}

// The draw table weighs all four colours, the level lists two of them: the totals still hold every draw.
TEST_F(DropStatistics, CountsAColourThatTheLevelDoesNotListAfterThoseItDoes) {
  Start(SmallBoardLevel({"RGBY", "gbyr", "bgry"}, {}, {.colors = R"(["Green", "Blue"])"}), Shuffle::Expected);

  Debugger().CheckPureGeneration();

  const auto& counts = Debugger().ColorsCounter();
  ASSERT_EQ(counts.size(), 4U);
  EXPECT_EQ(counts[0].first, ItemColor::Green);
  // The listed colours come first and in the level's order; the two after them may come in either
  // order.
  EXPECT_EQ(counts[1].first, ItemColor::Blue);
  EXPECT_THAT((std::vector{counts[2].first, counts[3].first}),
              testing::UnorderedElementsAre(ItemColor::Red, ItemColor::Yellow));
  EXPECT_EQ(Debugger().TotalGenerated(), 60);
}

TEST_F(DropStatistics, LeavesTheLevelsDrawsAsTheyWere) {
  Start(SmallBoardLevel({"RGBY", "gbyr", "bgry"}));
  int announced = 0;
  const Lifetime listening;
  M3Random::ValueGenerated->Add(&listening, [&](double) { ++announced; });
  int expected = 0;
  {
    // The rehearsal ends with this block: its draw is not announced and, as the last check shows,
    // does not use up the number.
    const M3Random::Rehearsal peek;
    expected = M3Random::Next();
  }
  ASSERT_EQ(announced, 0);

  Debugger().CheckPureGeneration();

  EXPECT_EQ(announced, 0) << "the recorder would hear draws that a replay never makes";
  // The next real draw still gives the number seen in the rehearsal, so the counting in between
  // has not moved the sequence on.
  EXPECT_EQ(M3Random::Next(), expected);
}

}  // namespace
}  // namespace ember
