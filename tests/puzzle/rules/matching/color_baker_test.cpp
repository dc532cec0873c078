/*
 * Checks how a baker colours the chips of a level design in place and how many random draws that
 * costs. Rows of letters become a design, a baker with a colour mask runs over it, and cells are
 * read back by position. A listener on the random generator counts the draws, which shows whether
 * a cell was drawn at all and how often. The generator is shared state, so runs that are to be
 * compared must start from the same seed.
 */
#include "puzzle/rules/matching/color_baker.h"

#include "puzzle/board/level/level_design.h"
#include "puzzle/rules/random/m3_random.h"
#include "support/engine_test.h"

namespace ember {
namespace {

using Color = ItemColor;

class ColorBakerTest : public EngineTest {
 public:
  ColorBakerTest() {
    M3Random::ValueGenerated->Add(&_owner, [this](double) { ++draws; });
  }

  /// A chip in every cell of the rows, "." open and without a colour, "?" open, "R", "G", "B", "Y", "U" fixed.
  static LevelDesign Board(std::initializer_list<std::string_view> rows) {
    LevelDesign design;
    // The first row given is the top one: with three rows it gets y = 2 and the last gets y = 0.
    // The slots are stored in reading order, so slots[0] is the upper left cell.
    int y = static_cast<int>(rows.size()) - 1;
    for (const std::string_view row : rows) {
      for (int x = 0; x < static_cast<int>(row.size()); ++x) {
        SlotSettings& cell = design.slots.emplace_back(Vec2i{x, y});
        SlotContent& chip = cell.Content.emplace_back("SimpleChip", SlotContent::Type::Chip);
        // The two open letters differ: "." leaves the chip without a colour parameter, while "?"
        // adds one that holds Unknown.
        if (row[x] != '.') chip[SlotContent::kColorKey].ItemColor = Parse(row[x]);
      }
      --y;
    }
    return design;
  }

  static Color Parse(char letter) {
    switch (letter) {
      case 'R':
        return Color::Red;
      case 'G':
        return Color::Green;
      case 'B':
        return Color::Blue;
      case 'Y':
        return Color::Yellow;
      case 'U':
        return Color::Universal;
      default:
        return Color::Unknown;
    }
  }

  static Color ChipColor(LevelDesign& design, Vec2i position) {
    for (SlotSettings& cell : design.slots) {
      if (cell.Position == position) return (*cell.Chip())[SlotContent::kColorKey].ItemColor;
    }
    return Color::Unknown;
  }

  // Maps each colour to itself, so fixed colours stay as they are. The colours listed here are
  // also the set that open chips are drawn from.
  static Baker::ColorMask Identity(std::initializer_list<Color> colors) {
    Baker::ColorMask mask;
    for (const Color color : colors) mask.emplace_back(color, color);
    return mask;
  }

  void Bake(LevelDesign& design, Baker::ColorMask mask) {
    Baker baker(nullptr, design, nullptr, std::move(mask));
    baker.Bake();
  }

  // Runs on over all bakes of a test, so a test that counts a later bake alone has to reset it
  // first.
  int draws = 0;

 private:
  Object _owner;
};

TEST_F(ColorBakerTest, FixedColoursAreOnlyMaskedAndCostNoDraw) {
  LevelDesign design = Board({"RGU"});
  // The block shares the cell with the red chip, so both contents of one cell have to pass through
  // the mask. Universal is absent from the mask and has to come out unchanged.
  SlotContent& block = design.slots[0].Content.emplace_back("Crate", SlotContent::Type::Block);
  block[SlotContent::kColorKey].ItemColor = Color::Red;

  Bake(design, {{Color::Red, Color::Blue}, {Color::Green, Color::Green}});

  EXPECT_EQ(draws, 0);
  EXPECT_EQ(ChipColor(design, {0, 0}), Color::Blue);
  EXPECT_EQ(block[SlotContent::kColorKey].ItemColor, Color::Blue);
  EXPECT_EQ(ChipColor(design, {1, 0}), Color::Green);
  EXPECT_EQ(ChipColor(design, {2, 0}), Color::Universal);
}

TEST_F(ColorBakerTest, AnOpenChipAvoidsItsFixedNeighboursAndGainsAColour) {
  // The open chip at (1, 0) has red on both sides. Taking red out of the set {red, green} leaves
  // green, whatever the seed gives.
  LevelDesign design = Board({"R.R"});
  M3Random::Init(7);
  Bake(design, Identity({Color::Red, Color::Green}));

  EXPECT_EQ(ChipColor(design, {1, 0}), Color::Green);
  EXPECT_TRUE(design.slots[1].Chip()->HasParameter(SlotContent::kColorKey));
  // An odd cell is treated in the first and the last pass.
  EXPECT_EQ(draws, 2);
}

TEST_F(ColorBakerTest, ACellWithoutCandidatesTakesAnyColourOfTheSet) {
  // The middle cell is even: one pass, one draw. A universal neighbour leaves no candidate either.
  for (const auto rows : {std::initializer_list<std::string_view>{".G.", "R.B", ".Y."}, {"...", "U..", "..."}}) {
    LevelDesign design = Board(rows);
    M3Random::Init(3);
    draws = 0;
    Bake(design, Identity({Color::Red, Color::Green, Color::Blue, Color::Yellow}));
    EXPECT_NE(ChipColor(design, {1, 1}), Color::Unknown);
    EXPECT_TRUE(ItemColorUtils::IsPhysicalColor(ChipColor(design, {1, 1})));
  }

  // The corners have x + y of 0, 2, 2 and 4 and the middle has 2, all even, while the odd cells
  // are the four fixed ones. That makes 4 + 1 = 5 draws.
  LevelDesign design = Board({".G.", "R?B", ".Y."});
  M3Random::Init(3);
  draws = 0;
  Bake(design, Identity({Color::Red, Color::Green, Color::Blue, Color::Yellow}));
  // Four open corners (even: one draw each), the middle (even, no candidates: one draw).
  EXPECT_EQ(draws, 5);
}

TEST_F(ColorBakerTest, EveryBakeStartsFromTheAuthoredColours) {
  LevelDesign design = Board({"....", "?.?.", "....", ".?.."});
  SlotContent& cover = design.slots[0].Content.emplace_back("Crypt", SlotContent::Type::Cover);
  cover[SlotContent::kColorKey].ItemColor = Color::Unknown;
  Baker baker(nullptr, design, nullptr, Identity({Color::Red, Color::Green, Color::Blue}));

  M3Random::Init(11);
  baker.Bake();
  const LevelDesign first = design;
  // Takes the count of the first bake and sets the counter to zero, so that it covers the second
  // and third bakes together.
  const int firstDraws = std::exchange(draws, 0);
  M3Random::Init(11);
  // Equal designs alone would not prove a fresh start: a baker that took its own result for
  // authored colours would change nothing either. It would then draw nothing, which the count of
  // twice the first bake's draws below rules out.
  baker.Bake();
  EXPECT_EQ(design, first);
  EXPECT_EQ(cover[SlotContent::kColorKey].ItemColor,
            level_parameters::Find(first.slots[0].Content[1].parameters, SlotContent::kColorKey)->ItemColor);
  EXPECT_NE(cover[SlotContent::kColorKey].ItemColor, Color::Unknown);
  // With the generator moved on, every open colour is drawn again: as many draws, and no colour left open.
  baker.Bake();
  EXPECT_EQ(draws, 2 * firstDraws);
  for (const SlotSettings& cell : design.slots) {
    for (const SlotContent& content : cell.Content) {
      EXPECT_TRUE(ItemColorUtils::IsPhysicalColor(level_parameters::Find(content.parameters, "color")->ItemColor));
    }
  }
}

// Looks from each cell to the right and upwards, so a line is met at its left or lower end. The
// bounds come first because a position outside the board reads as Unknown, and three of those
// would pass for a line.
bool HasLineOfThree(LevelDesign& design, int width, int height) {
  const auto at = [&](int x, int y) { return ColorBakerTest::ChipColor(design, {x, y}); };
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      if (x + 2 < width && at(x, y) == at(x + 1, y) && at(x, y) == at(x + 2, y)) return true;
      if (y + 2 < height && at(x, y) == at(x, y + 1) && at(x, y) == at(x, y + 2)) return true;
    }
  }
  return false;
}

TEST_F(ColorBakerTest, AnOpenBoardEndsWithoutALineOfThreeWithinTheRetries) {
  constexpr int kSide = 9;
  constexpr int kMaxBakes = 100;
  const std::string row(kSide, '.');
  for (int seed = 0; seed < 20; ++seed) {
    LevelDesign design = Board({row, row, row, row, row, row, row, row, row});
    Baker baker(nullptr, design, nullptr,
                Identity({Color::Red, Color::Green, Color::Blue, Color::Yellow, Color::Purple}));
    // Seeded once for all retries. Seeding inside the loop would repeat the same bake, and a board
    // with a line would never get rid of it.
    M3Random::Init(seed);
    int bakes = 0;
    do {
      // The counter rises only after a bake that left a line, so there is at least one bake and at
      // most 100.
      baker.Bake();
    } while (HasLineOfThree(design, kSide, kSide) && ++bakes < kMaxBakes);
    EXPECT_FALSE(HasLineOfThree(design, kSide, kSide)) << "seed " << seed;
  }
}

}  // namespace
}  // namespace ember
