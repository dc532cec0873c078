#include "economy/wheel/wheel_spin_motion.h"

#include <cmath>

#include <gtest/gtest.h>

#include "economy/wheel/wheel_of_fortune_item.h"

namespace ember {
namespace {

constexpr int kSectors = 8;
constexpr int kPerfectFit = -19;
constexpr float kFrame = 1.0f / 60;

/// Degrees from the pointer, at the top, to the middle of `index`'s sector on a wheel turned to `angle`: an item's
/// content stands half a sector on from the item's own angle.
float FromPointer(float angle, int index) {
  const float middle = angle + WheelOfFortuneItem::kDegreesPerSector * (static_cast<float>(index) + 0.5f);
  const float turned = std::fmod(middle, 360.0f);
  const float within = turned < 0 ? turned + 360 : turned;
  return within > 180 ? within - 360 : within;
}

struct Spin {
  float startAngle;
  int index;
  float landingShare;
  float dt;
};

TEST(WheelSpinMotion, EachApproachEndsOnItsGoalAndTheWheelRestsOnTheDrawnSector) {
  const Spin spins[] = {{0, 0, 0.1f, kFrame},     {359.9f, 3, 0.5f, kFrame}, {123.4f, 7, 0.9f, kFrame},
                        {200, 4, 0.42f, kFrame},  {10, 5, 0.77f, 1.0f / 30}, {300, 1, 0.13f, 1.0f / 20},
                        {45, 2, 0.6f, 1.0f / 144}};
  for (const Spin& spin : spins) {
    SCOPED_TRACE(::testing::Message() << "sector " << spin.index << ", share " << spin.landingShare);
    WheelSpinMotion motion(spin.startAngle, spin.index, kSectors, spin.landingShare, kPerfectFit);
    bool reachedTarget = false;
    float before = motion.Angle();
    WheelSpinMotion::Phase phase = motion.GetPhase();
    int frames = 0;
    while (motion.Step(spin.dt)) {
      ASSERT_LT(++frames, 60 * 60) << "the wheel must come to rest";
      const float now = motion.Angle();
      if (motion.GetPhase() == WheelSpinMotion::Phase::Settle && !reachedTarget) {
        reachedTarget = true;
        EXPECT_EQ(now, motion.Target()) << "the approach ends on its target, not a frame short or past";
      }
      // Aiming reads the angle back within one turn, as the wheel shows it; from there it turns one way.
      if (motion.GetPhase() == WheelSpinMotion::Phase::Approach) {
        EXPECT_GE(now, motion.Target()) << "never past the target";
        if (phase == WheelSpinMotion::Phase::Approach) {
          EXPECT_LE(now, before) << "the wheel turns one way";
        }
      }
      before = now;
      phase = motion.GetPhase();
    }
    EXPECT_TRUE(reachedTarget);
    EXPECT_EQ(motion.GetPhase(), WheelSpinMotion::Phase::Done);
    EXPECT_EQ(motion.Angle(), motion.Final()) << "it rests exactly on its resting angle";
    EXPECT_FALSE(motion.Step(spin.dt));

    // Under the pointer lies the sector that was drawn, within its half width.
    for (int other = 0; other < kSectors; ++other) {
      const float off = std::abs(FromPointer(motion.Angle(), other));
      if (other == spin.index) {
        EXPECT_LT(off, WheelOfFortuneItem::kDegreesPerSector / 2);
      } else {
        EXPECT_GT(off, WheelOfFortuneItem::kDegreesPerSector / 2);
      }
    }
  }
}

TEST(WheelSpinMotion, LandsFirstInsideTheSectorAndRestsNineteenDegreesPastItsBase) {
  for (const float share : {0.1f, 0.9f}) {
    WheelSpinMotion motion(0, 2, kSectors, share, kPerfectFit);
    const float base = 360 - 45 * 2 - WheelSpinMotion::kExtraTurnsDegrees;
    EXPECT_FLOAT_EQ(motion.Target(), base - 45 * share);
    EXPECT_FLOAT_EQ(motion.Final(), base - 19);
    // Both lie within the sector, whose edges are the base and one sector before it.
    EXPECT_LT(motion.Target(), base);
    EXPECT_GT(motion.Target(), base - 45);
  }
}

}  // namespace
}  // namespace ember
