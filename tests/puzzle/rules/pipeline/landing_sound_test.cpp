#include <algorithm>

#include "support/game/small_board_scene.h"

namespace ember {
namespace {

// No generator stands on these boards: only the chips above the line fall, and nothing new can make a second line.
class LandingSound : public SmallBoardScene {
 public:
  long TicksOfTheFallAfter(const std::vector<std::string>& rows, Vec2i swap) {
    Start(SmallBoardLevel(rows));
    platform.audio.TakeSounds();
    SwapAndSettle(swap, Side::Right);
    return std::ranges::count(platform.audio.TakeSounds(), "effects/chip_drop");
  }
};

TEST_F(LandingSound, TicksOnceWhenChipsSideBySideComeToRest) {
  EXPECT_EQ(TicksOfTheFallAfter({"gbyg", "rrbr", "bygy", "ygby"}, {2, 2}), 1);
}

TEST_F(LandingSound, TicksOnceWhereALongFallStopsAndNotOnEveryFrameOfIt) {
  EXPECT_EQ(TicksOfTheFallAfter({"g.", "r.", "r.", "br"}, {0, 0}), 1);
}

}  // namespace
}  // namespace ember
