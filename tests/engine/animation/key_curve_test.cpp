/*
 * Checks curves read from JSON, as a named ease, a constant or a list of keys, against known
 * values, and the refusal of malformed ones.
 */
#include "engine/animation/key_curve.h"

#include <gtest/gtest.h>

#include "engine/data/json_mapper.h"

namespace ember {
namespace {

// Outside its keys a curve holds the end value. Keys without an ease are joined smoothly: at a
// peak the slope is 0, so halfway up to 2 the value is 1.25, not 1, yet a flat stretch stays flat.
TEST(KeyCurveTest, GivesKnownValues) {
  const struct {
    const char* json;
    float time;
    float value;
  } cases[] = {
      {R"("InSine")", 0.5f, 0.29289f},
      {R"("OutQuad")", 0.25f, 0.4375f},
      {R"("InOutCubic")", 0.75f, 0.9375f},
      {R"("InBack")", 0.5f, -0.0877f},
      {R"("OutBack")", 0.5f, 1.0877f},
      {R"("OutBounce")", 0.2f, 0.3025f},
      {R"("OutBounce")", 0.5f, 0.76563f},
      {R"("OutBounce")", 0.97f, 0.98618f},
      {R"("OutElastic")", 1, 1},
      {"3", 0.4f, 3},
      {"[[0, 0], [2, 1]]", 0.5f, 0.25f},
      {"[[1, 5], [2, 7]]", 0, 5},
      {"[[1, 5], [2, 7]]", 9, 7},
      {"[[0, 0], [1, 2], [2, 0]]", 0.5f, 1.25f},
      {"[[0, 0], [0.1, 1], [1, 1]]", 0.3f, 1},
      {R"([[0, 0], [1, 4, "InQuad"]])", 0.5f, 1},
  };
  for (const auto& [json, time, value] : cases) EXPECT_NEAR(FromJson<KeyCurve>(json).At(time), value, 1e-4) << json;
}

TEST(KeyCurveTest, RefusesBadData) {
  // Key times must rise strictly, so two keys at time 1 are refused.
  for (const char* json : {"[]", R"("Wobbly")", "[[0]]", "[[1, 0], [1, 1]]", "[0, 1]"}) {
    EXPECT_THROW(FromJson<KeyCurve>(json), DataError) << json;
  }
}

}  // namespace
}  // namespace ember
