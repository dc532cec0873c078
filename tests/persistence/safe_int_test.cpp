/*
 * Checks that SafeInt takes a new stored form for each instance, yet compares and calculates as
 * the plain int does.
 */
#include "persistence/safe_int.h"

#include <limits>

#include "engine/data/json_mapper.h"
#include "support/engine_test.h"

namespace ember {
namespace {

using SafeIntTest = EngineTest;
using Limits = std::numeric_limits<int>;

TEST_F(SafeIntTest, HoldsEveryValueInAnotherFormEachTime) {
  for (const int value : {0, -1, 500, Limits::min(), Limits::max()}) {
    EXPECT_EQ(FromJson<SafeInt>(ToJson(SafeInt(value))).Data(), value);
    EXPECT_EQ(SafeInt(value), SafeInt(value));
    EXPECT_NE(ToJson(SafeInt(value)), ToJson(SafeInt(value)));
  }
  // Only the low 32 bits count, and adding past the maximum wraps round to the minimum.
  EXPECT_EQ(SafeInt(0x5'0000'0007).Data(), 7);
  EXPECT_EQ((SafeInt(Limits::max()) + 1).Data(), Limits::min());
  EXPECT_LT(SafeInt(3) - 5, SafeInt(-1));
}

}  // namespace
}  // namespace ember
