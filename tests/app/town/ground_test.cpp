#include <gmock/gmock.h>

#include "app/town/ground/polygon_slicer.h"

namespace ember {
namespace {

float AreaOf(const std::vector<Vec2>& corners) {
  float area = 0;
  for (std::span rest(corners); !rest.empty(); rest = rest.subspan(4)) {
    area += (rest[1].x - rest[0].x + rest[2].x - rest[3].x) / 2 * (rest[3].y - rest[0].y);
  }
  return area;
}

TEST(PolygonSlicer, CellsTogetherCoverAConcaveShapeWithoutItsHole) {
  // A square of 100 with a notch of 20 in its top, and a diamond of 4.5 cut out.
  PolygonSlicer slicer(std::vector<Vec2>{{0, 0}, {10, 0}, {10, 10}, {5, 6}, {0, 10}});
  slicer.AddHole(std::vector<Vec2>{{5, 1}, {6.5f, 2.5f}, {5, 4}, {3.5f, 2.5f}});
  // One more hole lies inside that one, and another takes a square of 1 off a corner.
  slicer.AddHole(std::vector<Vec2>{{5, 2}, {5.5f, 2.5f}, {5, 3}});
  slicer.AddHole(std::vector<Vec2>{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});

  for (const float cell : {0.7f, 2.0f, 2.5f, 30.0f}) {
    float area = 0;
    for (int y = -1; y * cell < 11; ++y) {
      const PolygonSlicer row = slicer.Band(y * cell, (y + 1) * cell);
      for (int x = -1; x * cell < 11; ++x) {
        const Rect window{Vec2(x, y) * cell, Vec2(x + 1, y + 1) * cell};
        const std::vector<Vec2> corners = slicer.TrapezoidsIn(window);
        EXPECT_EQ(row.TrapezoidsIn(window), corners) << cell << " " << x << " " << y;
        area += AreaOf(corners);
      }
    }
    EXPECT_NEAR(area, 74.5f, 0.01f) << cell;
  }
  EXPECT_THAT(slicer.TrapezoidsIn({{7, 1}, {9, 3}}), testing::SizeIs(4));
}

}  // namespace
}  // namespace ember
