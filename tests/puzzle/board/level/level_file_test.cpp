/*
 * Checks the text form of a level: `Parse` turns it into a `LevelDesign` and `Dump` writes it
 * back. One test reads a small board drawn with a legend, two send a rich record through both
 * directions, and the last feeds in faulty texts and looks at the complaints. The two directions
 * have to agree on the order of cells, since a level's slots are compared as a list.
 */
#include "puzzle/board/level/level_file.h"

#include "support/engine_test.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The drawing is three wide and two high. Its upper row is y = 1 and leaves out (1, 1); its lower
// row is y = 0 and holds a plain chip, a blue chip under glass and, for "e", a cell that exists
// but has no content.
constexpr std::string_view kSmallLevel = R"({
  "Name": "small",
  "movesCount": 12,
  "colorsToGenerate": ["Red", "Blue", "Green"],
  "board": ["c.c",
            "cbe"],
  "legend": {
    "c": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]}],
    "b": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Blue"}]},
          {"name": "Glass", "type": "Cover", "parameters": [{"name": "layer", "Float": 2}]}],
    "e": []
  }
})";

std::vector<Vec2i> Positions(const LevelDesign& design) {
  std::vector<Vec2i> positions;
  for (const SlotSettings& slot : design.slots) positions.push_back(slot.Position);
  return positions;
}

/// A record that uses every field, with values that differ from the defaults.
LevelDesign RichLevel() {
  // `Parse` checks what it reads, so the values must be legal as well as unusual: the stars rise,
  // the colours do not repeat and each slot's position lies within 4 by 3.
  LevelDesign design;
  design.Name = "rich";
  design.path = "drafts/rich";
  design.type = TemplateRef<>("puzzle/rules/Rule");
  design.bonus = TemplateRef<>("puzzle/rules/Bonus");
  design.CumulitiveBooster = TemplateRef<>("puzzle/boosters/Booster");
  design.hasCumulitiveBooster = true;
  design.CumulitiveAmount = 14;
  design.IsHard = true;
  design.movesCount = 17;
  design.firstStarScore = 10;
  design.secondStarScore = 20;
  design.thirdStarScore = 40;
  design.fieldSize = {4, 3};
  design.deep = true;
  design.deepHeight = 7;
  design.MaxStonesOnLevel = 3;
  design.MaxCupcakeOnLevel = 2;
  design.colorsToGenerate = {ItemColor::Purple, ItemColor::Red};
  design.colorMap[2] = ItemColor::Orange;
  design.LevelProbabilityInfo.UseEquablePool = false;
  design.LevelProbabilityInfo.ReplaceChipProbability("SimpleChip", ItemColor::Purple, 0.25F, 1, 9);
  // The quotation marks are there to show that text is escaped on the way out and restored on the
  // way in.
  design["hint"].Text = "say \"hello\"";
  LevelGoalInfo& goal = design.goals.emplace_back(TemplateRef<>("puzzle/goals/Goal"));
  goal.SetCountToCollect(5, 4);
  LevelExtensionInfo& walls = design.extensions.emplace_back(TemplateRef<>("puzzle/extensions/Wall"));
  walls.Parameter("speed", true)->Coordinate = {1, 2};
  (*walls.Slot({1, 1}, true))["v"].Float = 2;

  // The returned reference holds only until the next call, because growing `slots` may move its
  // elements; `big` is finished with before (2, 2) is added. The cells are added bottom row first
  // and from the left, the order in which a drawn board is read.
  const auto cell = [&](Vec2i position) -> SlotSettings& { return design.slots.emplace_back(position); };
  cell({0, 0}).Content.emplace_back("SimpleChip", SlotContent::Type::Chip)["color"].ItemColor = ItemColor::Red;
  cell({1, 0});
  SlotSettings& big = cell({3, 0});
  big.Content.emplace_back("Crate", SlotContent::Type::Block).SetRectangularSize({2, 2});
  big.Content.emplace_back("Chain", SlotContent::Type::Modifier)["layer"].Float = 1.5F;
  // Built without a name, so it starts with no size parameters. They are added after `CanBeMoved`
  // here, whereas the reader puts them first when a file gives none, and `CanBeMoved` is 0 because
  // a parameter of that name starts at 1.
  SlotContent bare;
  bare.name = "Oddity";
  bare.type = SlotContent::Type::Unknown;
  bare["CanBeMoved"].Float = 0;
  bare["xsize"].Float = 1;
  bare["ysize"].Float = 1;
  cell({2, 2}).Content.push_back(bare);
  return design;
}

class LevelFileTest : public EngineTest {
 public:
  LevelFileTest() {
    // Gives a file to each template that `RichLevel` refers to: `puzzle/rules/Rule` is read from
    // templates/puzzle/rules/Rule.json.
    for (const char* name : {"rules/Rule", "rules/Bonus", "boosters/Booster", "goals/Goal", "extensions/Wall"}) {
      AddResource(fmt::format("templates/puzzle/{}.json", name), "{}");
    }
  }
};

TEST_F(LevelFileTest, ReadsTheBoardTopRowFirstThroughItsLegend) {
  const LevelDesign design = level_file::Parse(kSmallLevel, "small.json");
  EXPECT_EQ(design.fieldSize, Vec2i(3, 2));
  EXPECT_THAT(design.colorsToGenerate, ElementsAre(ItemColor::Red, ItemColor::Blue, ItemColor::Green));
  // Bottom row first, from the left; "." is no cell.
  EXPECT_THAT(Positions(design), ElementsAre(Vec2i(0, 0), Vec2i(1, 0), Vec2i(2, 0), Vec2i(0, 1), Vec2i(2, 1)));

  const SlotSettings& blue = design.slots[1];
  ASSERT_EQ(blue.Content.size(), 2U);
  EXPECT_EQ(blue.Chip()->parameters.back().ItemColor, ItemColor::Blue);
  EXPECT_EQ(blue.Cover()->name, "Glass");
  EXPECT_TRUE(design.slots[2].Content.empty());

  // Every content covers one cell unless it says otherwise, so that reading its size adds nothing.
  SlotContent glass = *blue.Cover();
  EXPECT_EQ(glass.RectangularSize(), Vec2i(1, 1));
  // Two sizes and the authored `layer`. Had the reader left the sizes out, `RectangularSize` would
  // have added them as zeros and answered (0, 0).
  EXPECT_EQ(glass.parameters.size(), 3U);
  EXPECT_EQ(glass.parameters[0].name, "xsize");
}

TEST_F(LevelFileTest, WritesWhatReadsBackEqualInEveryField) {
  const LevelDesign original = RichLevel();
  const std::string text = level_file::Dump(original);
  EXPECT_THAT(text, HasSubstr("\"board\""));
  const LevelDesign read = level_file::Parse(text, "rich.json");

  EXPECT_TRUE(read == original);
  // The fields that equality leaves out.
  EXPECT_EQ(read.parameters, original.parameters);
  EXPECT_EQ(read.colorMap, original.colorMap);
  EXPECT_EQ(read.type.Name(), original.type.Name());
  EXPECT_EQ(read.thirdStarScore, original.thirdStarScore);
  EXPECT_EQ(read.LevelProbabilityInfo.UseEquablePool, false);
  EXPECT_EQ(read.extensions[0]._slotParameters, original.extensions[0]._slotParameters);
  // Writing the result again must give the same text, which also covers written fields that no
  // comparison above names.
  EXPECT_EQ(level_file::Dump(read), text);
}

TEST_F(LevelFileTest, CellsThatNoBoardCanShowAreListedOneByOne) {
  LevelDesign original = RichLevel();
  // The slots now run (3, 0), (1, 0), (0, 0), (2, 2). Reading a drawing would return them sorted
  // by row and column, so the order survives only in an explicit list.
  std::swap(original.slots[0], original.slots[2]);
  const std::string text = level_file::Dump(original);
  EXPECT_THAT(text, HasSubstr("\"slots\""));
  const LevelDesign read = level_file::Parse(text, "listed.json");
  EXPECT_TRUE(read == original);
  EXPECT_EQ(level_file::Dump(read), text);
}

TEST_F(LevelFileTest, NamesTheFileLineAndPlaceOfAMistake) {
  const struct {
    std::string text;
    std::string complaint;
  } cases[] = {
      {R"({"board": ["cq"], "legend": {"c": []}})", R"(bad.json:1: board.0: column 1: "q" is not in the legend)"},
      {"{\"board\": [\"cc\",\n \"c\"], \"legend\": {\"c\": []}}", "bad.json:2: board.1: the row is 1 long"},
      {R"({"board": ["c"]})", "a board needs a legend"},
      {R"({"board": ["c"], "legend": {"cc": []}})", "is no key"},
      {R"({"board": ["c"], "legend": {"c": [{"type": "Chip"}]}})", "needs a \"name\""},
      {R"({"board": ["c"], "legend": {"c": [{"name": "SimpleChip", "colour": 1}]}})",
       "legend.c.0.colour: a cell's content has no field"},
      {R"({"movesCont": 3})", "movesCont"},
      {R"({"slots": [{"Position": [9, 0]}]})", "off the board"},
      {R"({"slots": [{"Position": [1, 1]}, {"Position": [1, 1]}]})", "listed twice"},
      {R"({"colorsToGenerate": ["Red", "Red"]})", "no colour of its own"},
      {R"({"colorsToGenerate": ["Universal"]})", "no colour of its own"},
      {R"({"colorsToGenerate": ["Mauve"]})", "Mauve"},
      {R"({"fieldSize": [10, 9]})", "does not fit"},
      {R"({"deep": true, "deepHeight": 5})", "deepHeight 5"},
      {R"({"firstStarScore": 300, "secondStarScore": 200})", "do not rise"},
      {R"({"goals": [{"parameters": []}]})", "names no goal template"},
      {R"({"board": ["c"], "legend": {"c": []}, "slots": []})", "not both"},
      {R"({"parameters": [{"Float": 1}]})", "parameters.0"},
  };
  for (const auto& mistake : cases) {
    try {
      level_file::Parse(mistake.text, "bad.json");
      // Reached only if `Parse` did not throw. It records the failure without ending the test, so
      // the remaining cases still run.
      ADD_FAILURE() << "read without complaint: " << mistake.text;
    } catch (const DataError& error) {
      EXPECT_THAT(error.what(), HasSubstr(mistake.complaint));
    }
  }
}

}  // namespace
}  // namespace ember
