#include "puzzle/rules/spawn/generation_limiter.h"

#include <gtest/gtest.h>

#include "puzzle/board/contents/chip.h"
#include "puzzle/board/project.h"
#include "support/engine_test.h"

namespace ember {
namespace {

class PaintedChip final : public AChip, public IColored {
 public:
  ItemColor Color() const override { return color; }
  void SetColor(ItemColor value) override { color = value; }
  bool WasPainted() const override { return wasPainted; }
  void SetWasPainted(bool value) override { wasPainted = value; }

  ItemColor color = ItemColor::Unknown;
  bool wasPainted = false;
};

class PlainChip final : public AChip {};

class GenerationLimiterTest : public EngineTest {
 protected:
  template <class T>
  T& Make(const std::string& name) {
    return Node::Create(name).Add<T>();
  }

  /// Paints a chip as the board does: it announces the colour it had and whether it had been painted.
  static void Paint(PaintedChip& chip, ItemColor color) {
    const ItemColor previous = chip.color;
    const bool wasPainted = chip.wasPainted;
    chip.color = color;
    chip.wasPainted = true;
    Project::Repainted->Raise(chip, previous, wasPainted);
  }

  PaintedChip& _template = Make<PaintedChip>("PaintedChip");
};

TEST_F(GenerationLimiterTest, ForcesItsChipUntilTheLeastNumberIsOnTheBoard) {
  GenerationLimiter limiter(_template, ItemColor::Blue, 2, 0);
  EXPECT_TRUE(limiter.NeedForceSpawn());
  EXPECT_EQ(limiter.ChipName(), "PaintedChip");

  PaintedChip& first = Make<PaintedChip>("a");
  Paint(first, ItemColor::Blue);
  EXPECT_TRUE(limiter.NeedForceSpawn());
  Paint(Make<PaintedChip>("b"), ItemColor::Blue);
  EXPECT_FALSE(limiter.NeedForceSpawn());
  EXPECT_FALSE(limiter.NeedPreventSpawn());

  Project::ContentRemoved->Raise(first);
  EXPECT_TRUE(limiter.NeedForceSpawn());
}

TEST_F(GenerationLimiterTest, ForbidsItsChipOnceTheGreatestNumberIsReached) {
  GenerationLimiter red(_template, ItemColor::Red, 0, 3);
  GenerationLimiter green(_template, ItemColor::Green, 0, 3);
  EXPECT_FALSE(red.NeedForceSpawn());

  std::vector<PaintedChip*> chips;
  for (int i = 0; i < 3; ++i) {
    chips.push_back(&Make<PaintedChip>("chip"));
    Paint(*chips.back(), ItemColor::Red);
  }
  EXPECT_TRUE(red.NeedPreventSpawn());

  // A repainting moves the chip from one colour's count to the other's; the first painting only adds.
  Paint(*chips[0], ItemColor::Green);
  EXPECT_EQ(red.Count(), 2);
  EXPECT_EQ(green.Count(), 1);
  EXPECT_FALSE(red.NeedPreventSpawn());

  // Chips of another class and contents without a colour of their own leave the red count alone.
  PlainChip& plain = Make<PlainChip>("PlainChip");
  Project::Repainted->Raise(plain, ItemColor::Red, true);
  EXPECT_EQ(red.Count(), 2);
}

TEST_F(GenerationLimiterTest, CountsContentsWithoutColourOfItsClassOnly) {
  PlainChip& plainTemplate = Make<PlainChip>("PlainChip");
  GenerationLimiter limiter(plainTemplate, ItemColor::Red, 0, 1);
  EXPECT_FALSE(limiter.TryRegisterUncoloredContent(Make<PaintedChip>("other")));
  PlainChip& stone = Make<PlainChip>("stone");
  EXPECT_TRUE(limiter.TryRegisterUncoloredContent(stone));
  EXPECT_TRUE(limiter.NeedPreventSpawn());
  // Without a colour it stands for the first colour when it goes.
  Project::ContentRemoved->Raise(stone);
  EXPECT_FALSE(limiter.NeedPreventSpawn());
}

// The board offers a content without colour to its limiters in turn until one takes it: whatever their order, the one
// that takes it is the one that counts it out again, or one count would only grow and the other go below zero.
TEST_F(GenerationLimiterTest, CountsAContentWithoutColourInAndOutUnderTheSameColour) {
  PlainChip& plainTemplate = Make<PlainChip>("PlainChip");
  GenerationLimiter blue(plainTemplate, ItemColor::Blue, 0, 1);
  GenerationLimiter red(plainTemplate, ItemColor::Red, 0, 1);
  PlainChip& stone = Make<PlainChip>("stone");
  EXPECT_FALSE(blue.TryRegisterUncoloredContent(stone));
  EXPECT_TRUE(red.TryRegisterUncoloredContent(stone));
  Project::ContentRemoved->Raise(stone);
  EXPECT_EQ(blue.Count(), 0);
  EXPECT_EQ(red.Count(), 0);
}

TEST_F(GenerationLimiterTest, SpreadsForcedSpawnsOverAFall) {
  GenerationLimiter limiter(_template, ItemColor::Red, 5, 0);
  EXPECT_TRUE(limiter.TryForce(Vec2i(3, 8)));
  EXPECT_TRUE(limiter.TryForce(Vec2i(4, 8)));   // one forced neighbour is allowed
  EXPECT_FALSE(limiter.TryForce(Vec2i(5, 8)));  // two in line beside it are not
  EXPECT_FALSE(limiter.TryForce(Vec2i(2, 8)));
  EXPECT_TRUE(limiter.TryForce(Vec2i(0, 8)));

  // One repeat is granted in a fall, to whichever generator asks first.
  EXPECT_TRUE(limiter.TryForce(Vec2i(3, 8)));
  EXPECT_FALSE(limiter.TryForce(Vec2i(3, 8)));
  EXPECT_FALSE(limiter.TryForce(Vec2i(4, 8)));

  Project::OnAllChipsFall->Raise();
  EXPECT_TRUE(limiter.TryForce(Vec2i(5, 8)));
  EXPECT_TRUE(limiter.TryForce(Vec2i(5, 8)));
}

}  // namespace
}  // namespace ember
