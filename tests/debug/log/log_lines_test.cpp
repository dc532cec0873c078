/*
 * Checks a list of log lines, each with or without a time in front, that reads back whole strings
 * by index, by iteration and from the end, and that can be cut back to its first lines.
 */
#include "debug/log/log_lines.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ember {
namespace {

using testing::ElementsAre;

TEST(LogLines, ReadsEachLineBackAsStoredWhateverTheTextsItShares) {
  LogLines lines;
  lines.AppendTimed(5, "step 1");
  lines.Append("step 1");
  lines.AppendTimed(7, "step 2");
  lines.AppendTimed(9, "step 1");
  lines.Append("");
  // The largest 64-bit time must print in full, and an empty text still leaves the colon and the
  // space.
  lines.AppendTimed(18446744073709551615u, "");
  // This text begins with the stored "step 1", so matching by prefix would read it back wrong.
  lines.Append("step 10");

  EXPECT_THAT(lines,
              ElementsAre("5: step 1", "step 1", "7: step 2", "9: step 1", "", "18446744073709551615: ", "step 10"));
  EXPECT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines.back(), "step 10");
  EXPECT_EQ(lines[2], "7: step 2");
}

TEST(LogLines, KeepsTheFirstLinesAndGoesOnFromThere) {
  LogLines lines;
  lines.AppendTimed(1, "kept");
  lines.AppendTimed(2, "dropped");
  lines.Append("dropped too");
  // Keeping more lines than the three there are changes nothing.
  lines.KeepFirst(5);
  EXPECT_EQ(lines.size(), 3u);

  lines.KeepFirst(1);
  // The same text as a cut line, now untimed: the old time 2 must not come back with it.
  lines.Append("dropped");
  lines.AppendTimed(3, "new");
  EXPECT_THAT(lines, ElementsAre("1: kept", "dropped", "3: new"));
  // The lines copy out whole, as a report takes them.
  EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.end()), ElementsAre("1: kept", "dropped", "3: new"));
}

}  // namespace
}  // namespace ember
