/*
 * Checks the random stream through what it announces: the fixture's listener appends each value
 * from `ValueGenerated` to `announced`, and the tests compare that list with returned results,
 * draw counts or a replayed shuffle. The generator is static and shared, so each test seeds it
 * before drawing.
 */
#include "puzzle/rules/random/m3_random.h"

#include "engine/core/error.h"
#include "support/engine_test.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class M3RandomTest : public EngineTest {
 public:
  M3RandomTest() {
    M3Random::ValueGenerated->Add(&_owner, [this](double value) { announced.push_back(value); });
  }

  std::vector<double> announced;

 private:
  // Declared after `announced`, so it is destroyed before the vector that the listener writes to.
  Object _owner;
};

TEST_F(M3RandomTest, FollowsTheKnownSequenceOfTheSubtractiveGenerator) {
  M3Random::Init(0);
  EXPECT_NEAR(M3Random::NextDouble(), 0.7262432699679598, 1e-15);
  EXPECT_NEAR(M3Random::NextDouble(), 0.8173253595909687, 1e-15);
  EXPECT_NEAR(M3Random::NextDouble(), 0.7680226893946634, 1e-15);

  // The most negative seed counts as the largest.
  M3Random::Init(std::numeric_limits<int>::min());
  const double fromMin = M3Random::NextDouble();
  M3Random::Init(std::numeric_limits<int>::max());
  EXPECT_EQ(M3Random::NextDouble(), fromMin);
}

TEST_F(M3RandomTest, TheSameSeedGivesTheSameDrawsAndAnnouncesEachOne) {
  const auto session = [this] {
    announced.clear();
    M3Random::Init(1234);
    M3Random::Next(0, 6);
    M3Random::Value();
    M3Random::Range(-2.0F, 3.0F);
    M3Random::Next();
    // The width of 4,000,000,000 does not fit in an int, yet this call too must announce just one
    // value.
    M3Random::Next(-2000000000, 2000000000);
    return announced;
  };
  const std::vector<double> first = session();
  EXPECT_EQ(first.size(), 5U);
  EXPECT_EQ(session(), first);
}

TEST_F(M3RandomTest, EachOperationDrawsAsOftenAsReplaysExpect) {
  M3Random::Init(7);

  // An empty range still uses up a draw, and the announced value is the result, not the raw
  // fraction.
  EXPECT_EQ(M3Random::Next(5, 5), 5);
  EXPECT_THAT(announced, ElementsAre(5.0));

  announced.clear();
  const float ranged = M3Random::Range(0.0F, 1.0F);
  ASSERT_EQ(announced.size(), 1U);
  EXPECT_EQ(ranged, static_cast<float>(announced[0]));

  announced.clear();
  // With nothing to choose or reorder no draw may be made, or later results would shift.
  EXPECT_EQ(M3Random::RandomElement(std::vector<int>{}), 0);
  const std::vector<int>* none = nullptr;
  EXPECT_EQ(M3Random::RandomElement(none), 0);
  std::vector<int> single{4};
  M3Random::Shuffle(single);
  EXPECT_THAT(announced, IsEmpty());

  EXPECT_THROW(M3Random::Next(3, 2), EngineError);
}

TEST_F(M3RandomTest, ShuffleMovesElementsOnlyTowardsTheFront) {
  for (int seed = 0; seed < 20; ++seed) {
    M3Random::Init(seed);
    std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7};
    announced.clear();
    M3Random::Shuffle(items);

    // One value per position from the second on, and one index after each value above one half.
    int expectedDraws = 0;
    std::vector<int> replayed{0, 1, 2, 3, 4, 5, 6, 7};
    std::size_t draw = 0;
    for (int k = 1; k < 8; ++k, ++expectedDraws) {
      // Narrowed to float before the comparison: 0.50000001 becomes 0.5 and draws no index.
      const double value = static_cast<float>(announced.at(draw++));
      if (value <= 0.5) continue;
      const int target = static_cast<int>(announced.at(draw++));
      ++expectedDraws;
      // For k = 7 the target is at most 5; for k = 1 or 2 it is 0.
      EXPECT_LE(target, std::max(0, k - 2));
      const int moved = replayed[k];
      // The target lies before k, so erasing first does not shift it: k = 3 and target 1 turn 0,
      // 1, 2, 3 into 0, 3, 1, 2.
      replayed.erase(replayed.begin() + k);
      replayed.insert(replayed.begin() + target, moved);
    }
    EXPECT_EQ(static_cast<int>(announced.size()), expectedDraws);
    EXPECT_EQ(items, replayed);
  }
}

}  // namespace
}  // namespace ember
