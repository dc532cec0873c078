/*
 * Checks the engine's small value helpers one by one, mostly at their edges: halves, overflow,
 * empty ranges, broken text and dates that do not exist. Apart from the header for test support,
 * the tests need no running engine and share no state.
 */
#include "engine/core/date_time.h"
#include "engine/core/math.h"
#include "engine/core/pattern.h"
#include "engine/core/random.h"
#include "engine/core/scratch_list.h"
#include "engine/core/strings.h"
#include "support/engine_test.h"

namespace ember {
namespace {

// Halves go to the even neighbour, numbers beyond int stop at its limit, and NaN becomes 0.
TEST(Math, RoundsHalvesToEvenAndSaturates) {
  const std::pair<double, int> cases[] = {{0.5, 0},  {1.5, 2},        {2.5, 2}, {-1.5, -2},
                                          {2.51, 3}, {1e30, INT_MAX}, {NAN, 0}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundToInt(value), rounded) << value;
}

TEST(Math, EulerAnglesSurviveTheRoundTrip) {
  // The angles about x stay within 90 degrees of zero, 300 being -60. Beyond that another triple
  // describes the same rotation and could come back instead.
  for (const Vec3& angles : {Vec3(0, 0, 270), Vec3(0, 180, 0), Vec3(30, 200, 100), Vec3(300, 45, 10)}) {
    EXPECT_LT(glm::length(ToEuler(FromEuler(angles)) - angles), 0.01f);
  }
  EXPECT_TRUE(IsNear(FromEuler({0, 0, 90}) * Vec3(1, 0, 0), {0, 1, 0}));
}

TEST(RandomNumbers, CoverTheRangeWithoutItsEnd) {
  RandomGenerator random(7);
  std::set<int> seen;
  for (int draw = 0; draw < 200; ++draw) seen.insert(random.Range(-1, 3));
  EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1, 2));
  EXPECT_EQ(random.Range(4, 4), 4);
  // The width of this range does not fit in an int, so the generator must compute it in a wider or
  // unsigned type.
  EXPECT_NE(random.Range(INT_MIN, INT_MAX), random.Range(INT_MIN, INT_MAX));
}

TEST(ScratchLists, ANestedListLeavesTheOneBelowAsItWasAndTheStorageStays) {
  std::vector<int> buffer;
  {
    ScratchList<int> outer(buffer);
    outer.Add(1);
    outer.Add(2);
    {
      // Both lists share one buffer, the inner one starting behind the 2 items of the outer. It
      // has to end before the outer list adds again, as the scope ensures.
      ScratchList<int> inner(buffer);
      for (int item = 10; item < 100; ++item) inner.Add(item);  // moves the buffer
      EXPECT_EQ(inner.Size(), 90u);
      EXPECT_EQ(inner[0], 10);
    }
    outer.Add(3);
    EXPECT_EQ((std::vector{outer[0], outer[1], outer[2]}), (std::vector{1, 2, 3}));
    EXPECT_EQ(outer.Size(), 3u);
  }
  EXPECT_TRUE(buffer.empty());
  // The peak was 2 + 90 items, and emptying the buffer does not give that storage back.
  EXPECT_GE(buffer.capacity(), 92u);
}

TEST(Strings, KnowCyrillicAndSurviveBadBytes) {
  EXPECT_EQ(ToLower("ЁЖик Cat"), "ёжик cat");
  EXPECT_TRUE(EqualsIgnoringCase("Main", "mAIN"));
  EXPECT_FALSE(EqualsIgnoringCase("Main", "Mains"));
  // These brackets differ by the same bit as upper and lower case letters, but are no letters.
  EXPECT_FALSE(EqualsIgnoringCase("a[", "A{"));
  EXPECT_TRUE(EqualsIgnoringCase("\u017Fit", "SIT")) << "the long s upper-cases into ASCII";
  EXPECT_TRUE(EqualsIgnoringCase("Ёж", "ёЖ"));
  // The literal is split because b is a hexadecimal digit and would join the escape. The first bad
  // byte never occurs in UTF-8, and the second begins a character that is cut off.
  EXPECT_EQ(DecodeUtf8("a\xff"
                       "b\xd0"),
            U"a\uFFFDb\uFFFD");
  EXPECT_EQ(ParseNumber<float>(" +1.5 "), 1.5f);
  for (const char* bad : {"", "1,5", "12x", "99999999999"}) EXPECT_FALSE(ParseNumber<int>(bad)) << bad;
}

TEST(Patterns, GiveGroupsMatchesAndReplacements) {
  const Pattern cell(R"(\((-?\d+),\s*(-?\d+)\)(!)?)");
  // The optional third group took no part in the match and is given as an empty string.
  EXPECT_THAT(cell.Search("at (3, -1) and (4,5)!"), testing::Optional(testing::ElementsAre("(3, -1)", "3", "-1", "")));
  EXPECT_EQ(cell.Search("3, -1"), std::nullopt);
  EXPECT_FALSE(cell.IsFoundIn("(a, 1)"));

  const std::vector<std::vector<std::string>> all = cell.SearchAll("(1,2) (3,4)! (5)");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_THAT(all[1], testing::ElementsAre("(3,4)!", "3", "4", "!"));
  EXPECT_TRUE(cell.SearchAll("none").empty());

  EXPECT_EQ(cell.Replace("a (1,2) b (3, 4)", "[$2 $1]"), "a [2 1] b [4 3]");
  EXPECT_THROW(Pattern("(unclosed"), std::runtime_error) << "a std::regex_error";
}

TEST(Dates, FollowTheCalendar) {
  // Ticks are 100 ns each, counted from the first day of year 1: 719,162 days of 864,000,000,000.
  EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621'355'968'000'000'000);
  const DateTime leapDay = DateTime::Parse("29/2/2024 23:05", "dd/MM/yyyy HH:mm").value();
  // 29 February 2024 was a Thursday, and Monday counts as 1.
  EXPECT_EQ(leapDay.DayOfWeek(), 4);
  EXPECT_EQ((leapDay + TimeSpan::FromHours(1)).Format("MM/dd/yyyy HH:mm:ss"), "03/01/2024 00:05:00");
  EXPECT_EQ(DateTime().Format("yyyy-MM-dd"), "0001-01-01");
  EXPECT_EQ((leapDay + TimeSpan::FromSeconds(1e300)).Format("yyyy-MM-dd"), "9999-12-31");
  // 257 would turn into a valid day 1 if it were narrowed to a byte. The space after the year and
  // the wrong separators are refused too.
  for (const char* bad : {"29/02/2023", "1/13/2024", "257/1/2024", "1/1", "1/1/2024 ", "1-1-2024"}) {
    EXPECT_FALSE(DateTime::Parse(bad, "dd/MM/yyyy")) << bad;
  }
}

}  // namespace
}  // namespace ember
