/*
 * Checks, without a board, how treasures are described, read from a record and freed as their
 * cells are bared. A description takes treasures one by one through Add, or from JSON text through
 * Read, which keeps the good entries and logs a warning for the others. A state parses such a
 * description into a cache of hidden treasures, each with the cells that still cover it. Reveal
 * then asks a predicate about those cells, drops the bare ones and announces a treasure with none
 * left through TreasureFreed. The fixtures collect warnings and freed treasures in lists, so that
 * the tests can check their number and order.
 */
#include "puzzle/features/mechanics/treasure_state.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine_log.h"
#include "engine/core/object.h"
#include "support/engine_test.h"

namespace ember {
namespace {

using Cells = std::set<std::pair<int, int>>;

// A treasure offered to a description that already holds one of 2×2 at (2, 2), and whether it is
// taken.
struct AddCase {
  const char* what;
  Vec2i position;
  Vec2i size;
  bool added;
};

// The treasure already there covers columns and rows 2 to 3. One at (3, 3) shares a cell with it,
// while one that starts at column 4 or row 4 only touches it.
TEST(TreasureDescription, RefusesEmptyAndOverlappingTreasuresButTakesTouchingOnes) {
  const AddCase cases[] = {
      {"no width", {5, 5}, {0, 2}, false},
      {"no height", {5, 5}, {1, -1}, false},
      {"overlaps", {3, 3}, {2, 2}, false},
      {"inside", {2, 2}, {1, 1}, false},
      {"touches the right edge", {4, 2}, {1, 2}, true},
      {"touches the top edge", {2, 4}, {3, 1}, true},
  };
  for (const AddCase& entry : cases) {
    SCOPED_TRACE(entry.what);
    // A new description for each case keeps the expected size at 1 or 2, whatever the earlier
    // cases added.
    TreasureDescription description;
    ASSERT_TRUE(description.Add({2, 2}, {2, 2}));
    EXPECT_EQ(description.Add(entry.position, entry.size), entry.added);
    EXPECT_EQ(description.Treasures.size(), entry.added ? 2u : 1u);
  }
}

class TreasureRecord : public EngineTest {
 protected:
  TreasureRecord() {
    EngineLog::Written().Add(&_listening, [this](const LogLine& line) {
      // Other kinds of log line are passed over, so the tests can compare the exact number of
      // warnings.
      if (line.kind == LogKind::Warning) warnings.push_back(line.text);
    });
  }

  bool Warned(std::string_view text) const {
    return std::ranges::any_of(warnings,
                               [text](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  std::vector<std::string> warnings;

 private:
  Object _listening;
};

TEST_F(TreasureRecord, KeepsTheGoodTreasuresOfARecordAndLogsTheRest) {
  // The second entry lies inside the first, the third would reach column 9, and the fourth has no
  // width. The last is good and is still read after the three refused ones.
  const TreasureDescription read = TreasureDescription::Read(
      R"({"Treasures": [{"Position": [2, 2], "Size": [2, 2]}, {"Position": [3, 3], "Size": [1, 1]},
                         {"Position": [8, 0], "Size": [2, 1]}, {"Position": [1, 1], "Size": [0, 1]},
                         {"Position": [0, 0], "Size": [1, 2]}]})",
      "level_x");
  ASSERT_EQ(read.Treasures.size(), 2u);
  EXPECT_EQ(read.Treasures[0], (TreasureItem{{2, 2}, {2, 2}}));
  EXPECT_EQ(read.Treasures[1], (TreasureItem{{0, 0}, {1, 2}}));
  EXPECT_EQ(warnings.size(), 3u);
  EXPECT_TRUE(Warned("leaves out the treasure at (3, 3)"));
  EXPECT_TRUE(Warned("leaves out the treasure at (8, 0)"));
  EXPECT_TRUE(Warned("leaves out the treasure at (1, 1) of size 0x1"));
}

// A value of the wrong type and text that breaks off both give an empty description and one
// warning each, rather than an exception.
TEST_F(TreasureRecord, ThatCannotBeReadHoldsNoTreasure) {
  EXPECT_TRUE(TreasureDescription::Read(R"({"Treasures": [{"Position": "here"}]})", "level_x").Treasures.empty());
  EXPECT_TRUE(TreasureDescription::Read("{", "level_x").Treasures.empty());
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_TRUE(warnings[0].starts_with("The treasures of level_x cannot be read"));
  EXPECT_TRUE(warnings[1].starts_with("The treasures of level_x cannot be read"));
}

class TreasureStateTest : public ::testing::Test {
 protected:
  // Call it before the first reveal, because the listener that fills the list of freed treasures
  // is added here.
  void Parse(std::vector<TreasureItem> items) {
    TreasureDescription description;
    for (const TreasureItem& item : items) ASSERT_TRUE(description.Add(item.Position, item.Size));
    state.Parse(description);
    state.TreasureFreed.Add(&_listening, [this](const TreasureItem& item) { freed.push_back(item); });
  }

  /// One blocker destruction, after which these cells still hold blockers.
  void DestroyBlockerLeaving(Cells covered) {
    // The set is the whole cover after the destruction, not a change to it: a cell left out of it
    // counts as bare.
    state.Reveal([&covered](Vec2i cell) { return covered.contains({cell.x, cell.y}); });
  }

  TreasureState state;
  std::vector<TreasureItem> freed;

 private:
  Object _listening;
};

TEST_F(TreasureStateTest, FreesATreasureOnlyOnceAllOfItsCellsAreBare) {
  Parse({{{1, 1}, {2, 2}}});
  // The calls bare (2, 2), then (1, 1), then (1, 2), so that only (2, 1) is still waited for.
  DestroyBlockerLeaving({{1, 1}, {1, 2}, {2, 1}});
  DestroyBlockerLeaving({{1, 2}, {2, 1}});
  DestroyBlockerLeaving({{2, 1}});
  EXPECT_TRUE(freed.empty());
  ASSERT_EQ(state.Cache.size(), 1u);
  EXPECT_EQ(state.Cache[0].Positions, std::vector<Vec2i>{Vec2i(2, 1)});
  // A cell that is covered again, once bare, no longer hides it.
  DestroyBlockerLeaving({{1, 1}});
  // The last call bares (2, 1) and covers (1, 1) again; the treasure is freed all the same, as (1,
  // 1) had already left its list.
  ASSERT_EQ(freed.size(), 1u);
  EXPECT_EQ(state.TreasureLeft(), 0);
}

TEST_F(TreasureStateTest, FreesTreasuresOnBareCellsAtTheFirstBlockerThatGoesAndTheLaterFirst) {
  Parse({{{0, 0}, {1, 1}}, {{4, 4}, {1, 2}}, {{6, 6}, {1, 1}}});
  // Parsing alone frees nothing, even though no cell has been reported as covered.
  EXPECT_EQ(state.TreasureLeft(), 3);
  DestroyBlockerLeaving({{6, 6}});
  ASSERT_EQ(freed.size(), 2u);
  // Both bare treasures go in one call, the second of the list before the first; the third stays
  // under its cover at (6, 6).
  EXPECT_EQ(freed[0], (TreasureItem{{4, 4}, {1, 2}}));
  EXPECT_EQ(freed[1], (TreasureItem{{0, 0}, {1, 1}}));
  ASSERT_EQ(state.TreasureLeft(), 1);
  EXPECT_EQ(state.Cache[0].Item.Position, Vec2i(6, 6));
}

}  // namespace
}  // namespace ember
