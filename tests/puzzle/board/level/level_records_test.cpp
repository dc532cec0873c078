/*
 * Checks the plain records a level is made of, from single parameters up through contents, slots,
 * goals and extensions to the whole design, and the tags that draw a slot as a symbol. Much of it
 * pins down side effects: some lookups add what they do not find, setting a layer replaces its old
 * contents, and equality leaves out certain fields. Code that reads or compares these records
 * depends on those rules.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "puzzle/board/level/level_design.h"
#include "puzzle/board/level/slot_tag_renderer_attribute.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::Field;

// Keeps the stored order and any duplicates, so the tests can see which twin was removed and where
// an addition went.
std::vector<std::string> Names(const LevelParameters& parameters) {
  std::vector<std::string> names;
  for (const LevelParameter& parameter : parameters) names.push_back(parameter.name);
  return names;
}

std::vector<std::string> ContentNames(const SlotSettings& slot) {
  std::vector<std::string> names;
  for (const SlotContent& content : slot.Content) names.push_back(content.name);
  return names;
}

TEST(LevelParameterTest, ReadsIntegersAndBooleansFromItsFloat) {
  EXPECT_TRUE(LevelParameter("CanBeMoved").Bool());
  EXPECT_EQ(LevelParameter("CanBeMoved").Int(), 1);
  EXPECT_FALSE(LevelParameter("layer").Bool());

  // `Int` rounds to the nearest whole number, with halves going to the even one: 2.5 gives 2 and
  // 3.5 gives 4. `Bool` does not build on it: 0.999 rounds to 1 and is still false.
  const struct {
    float value;
    int asInt;
    bool asBool;
  } cases[] = {{2.5F, 2, false}, {3.5F, 4, false}, {0.999F, 1, false}, {1, 1, true}, {-1.5F, -2, false}};
  for (const auto& test : cases) {
    LevelParameter parameter("value");
    parameter.Float = test.value;
    EXPECT_EQ(parameter.Int(), test.asInt) << test.value;
    EXPECT_EQ(parameter.Bool(), test.asBool) << test.value;
  }
}

TEST(LevelParameterTest, ReadingAMissingNameAddsItAndTheFirstOfTwinsWins) {
  SlotContent content;
  content.parameters = {LevelParameter("layer"), LevelParameter("Layered"), LevelParameter("layer")};
  content.parameters[0].Float = 2;
  content.parameters[2].Float = 3;
  // Indexing stops at the first of the two `layer` entries, so the 3 stored in the later one is
  // never seen.
  EXPECT_EQ(content["layer"].Int(), 2);
  // The prefix is matched without regard to case, so "LAYER" finds both twins and `Layered`.
  EXPECT_EQ(content.FindAllStartWith("LAYER").size(), 3U);
  EXPECT_FALSE(content.HasParameter("color"));
  EXPECT_EQ(content["color"].ItemColor, kUnknownColor);
  EXPECT_TRUE(content.HasParameter("color"));
  // Removes both twins by their exact name; `Layered` only shares the prefix and stays.
  content.RemoveParameter("layer");
  EXPECT_THAT(Names(content.parameters), ElementsAre("Layered", "color"));
}

TEST(LevelGoalInfoTest, ChoosesTheKeyOfTheAmountByColour) {
  LevelGoalInfo colors(TemplateRef<>("puzzle/goals/ColorCollectionGoal"));
  LevelGoalInfo ingredients(TemplateRef<>("puzzle/goals/IngredientsGoal"));
  // Each case uses a key that is still absent, because asking for an amount adds its parameter
  // with the value 0. Without a colour the key depends on the goal's template. The spelling
  // "univeral" is part of the stored data and must be matched as it stands.
  const struct {
    LevelGoalInfo* goal;
    int colorIndex;
    const char* key;
  } cases[] = {
      {&colors, -1, "count"}, {&ingredients, -1, "target"}, {&colors, 102, "univeral"}, {&colors, 4, "count_4"}};
  for (const auto& test : cases) {
    EXPECT_FALSE(test.goal->HasParameter(test.key));
    EXPECT_EQ(test.goal->GetCountToCollect(test.colorIndex), 0);
    EXPECT_TRUE(test.goal->HasParameter(test.key)) << test.key;
  }
  // The amount comes first and the colour index second: 12 of colour 3 goes under `count_3`.
  colors.SetCountToCollect(12, 3);
  EXPECT_EQ(colors["count_3"].Int(), 12);
  EXPECT_TRUE(colors == colors.Clone());
  EXPECT_FALSE(colors == ingredients);
}

TEST(SlotSettingsTest, LayersHoldOneContentEach) {
  SlotSettings slot({2, 3});
  slot.Content = {SlotContent("SimpleChip", SlotContent::Type::Chip), SlotContent("Box", SlotContent::Type::Block),
                  SlotContent("StoneChip", SlotContent::Type::Chip)};
  // Both old chips go, the new one is put at the end, and its type is changed from `Unknown` to
  // `Chip` to suit the layer.
  slot.SetChip(SlotContent("Coin", SlotContent::Type::Unknown));
  EXPECT_THAT(ContentNames(slot), ElementsAre("Box", "Coin"));
  EXPECT_EQ(slot.Chip()->type, SlotContent::Type::Chip);
  // A block hides the chip beneath it, so the chip becomes current only once the block is removed.
  EXPECT_EQ(slot.Current()->name, "Box");
  slot.SetBlock(std::nullopt);
  EXPECT_EQ(slot.Current()->name, "Coin");

  SlotSettings covered({0, 0});
  covered.Content = {SlotContent("Portal", SlotContent::Type::Modifier),
                     SlotContent("Glass", SlotContent::Type::Cover)};
  // The modifier is stored first but is passed over in favour of the cover.
  EXPECT_EQ(covered.GetNextContent()->name, "Glass");
  EXPECT_EQ(SlotSettings().GetNextContent(), nullptr);
}

TEST(SlotSettingsTest, ACloneMovesItsChipAndBlockToTheEnd) {
  SlotSettings slot({1, 1});
  slot.Content = {SlotContent("Box", SlotContent::Type::Block), SlotContent("SimpleChip", SlotContent::Type::Chip),
                  SlotContent("Portal", SlotContent::Type::Modifier)};
  const SlotSettings clone = slot.Clone();
  EXPECT_THAT(ContentNames(clone), ElementsAre("Portal", "SimpleChip", "Box"));
  // The order of contents counts in equality, so a slot can differ from its own clone. Only a slot
  // that already ends with its chip and then its block keeps its order.
  EXPECT_FALSE(clone == slot);
}

TEST(SlotContentTest, SizeComesFromItsParameters) {
  EXPECT_EQ(SlotContent("Crate", SlotContent::Type::Block).RectangularSize(), Vec2i(1, 1));
  SlotContent read;
  // A content made without a name has no size parameters. Reading the size adds both with the
  // value 0, so a mere question changes the record.
  EXPECT_EQ(read.RectangularSize(), Vec2i(0, 0));
  EXPECT_THAT(Names(read.parameters), ElementsAre("xsize", "ysize"));
  read.SetRectangularSize({2, 3});
  EXPECT_EQ(read.RectangularSize(), Vec2i(2, 3));
}

TEST(LevelExtensionInfoTest, IndexingKeepsTheFirstEntryOfACell) {
  LevelExtensionInfo walls(TemplateRef<>("puzzle/extensions/Wall"));
  // The values 1 and 2 mark the two entries for (3, 4), so the test can tell which one survives.
  walls._slotParameters = {SlotExtension({3, 4}), SlotExtension({1, 1}), SlotExtension({3, 4})};
  walls._slotParameters[0]["v"].Float = 1;
  walls._slotParameters[2]["v"].Float = 2;
  const LevelExtensionInfo beforeIndexing = walls.Clone();

  EXPECT_EQ(walls.ConfiguredSlotsCount(), 3);
  EXPECT_EQ(walls.GetSlot({3, 4})->parameters[0].Float, 1);
  EXPECT_EQ((*walls.Slot({3, 4}, false))["v"].Float, 1);
  // The later twin, marked 2, is gone by the time `Slot` has answered; of three entries, (3, 4)
  // and (1, 1) remain.
  EXPECT_EQ(walls.ConfiguredSlotsCount(), 2);

  EXPECT_EQ(walls.Slot({5, 5}, false), nullptr);
  EXPECT_EQ(walls.ConfiguredSlotsCount(), 2);
  // With `true` a cell that is not there is created without parameters; with `false`, above, the
  // answer is null and the count stays.
  EXPECT_TRUE(walls.Slot({5, 5}, true)->parameters.empty());
  EXPECT_EQ(walls.ConfiguredSlotsCount(), 3);

  // A value for another cell changes nothing; none removes the cell.
  walls.SetSlot({1, 1}, SlotExtension({2, 2}));
  EXPECT_NE(walls.GetSlot({1, 1}), nullptr);
  walls.SetSlot({1, 1}, std::nullopt);
  EXPECT_EQ(walls.GetSlot({1, 1}), nullptr);
  EXPECT_THAT(walls.GetAllSlots(),
              ElementsAre(Field(&SlotExtension::coord, Vec2i(3, 4)), Field(&SlotExtension::coord, Vec2i(5, 5))));

  // Cells take no part in equality; a clone made before indexing keeps its own cells.
  EXPECT_TRUE(walls == beforeIndexing);
  EXPECT_EQ(beforeIndexing.ConfiguredSlotsCount(), 3);
  EXPECT_EQ(walls.Parameter("speed", false), nullptr);
  EXPECT_NE(walls.Parameter("speed", true), nullptr);
  EXPECT_FALSE(walls == beforeIndexing);
}

TEST(LevelExtensionInfoTest, ReadsItsWaysFromASettingAndNoneFromAnEmptyOrUnreadableOne) {
  LevelExtensionInfo conveyor(TemplateRef<>("puzzle/extensions/Conveyor"));
  EXPECT_FALSE(conveyor.GetWayCollections("PlatformPath"));
  EXPECT_EQ(conveyor.Parameter("PlatformPath", false), nullptr) << "asking adds nothing";

  // The first way leaves out its distance and the second its index, which brings out the defaults
  // 1 and -1. A way without positions is kept in the list.
  conveyor.Parameter("PlatformPath", true)->Text =
      R"({"Ways": [{"Positions": [[1, 2], [1, 3]], "MovesToSkip": 2}, {"Positions": []}]})";
  const std::optional<MovingWayCollections> ways = conveyor.GetWayCollections("PlatformPath");
  ASSERT_TRUE(ways);
  ASSERT_EQ(ways->Ways.size(), 2U);
  EXPECT_EQ(ways->Ways[0].Positions, (std::vector<Vec2i>{{1, 2}, {1, 3}}));
  EXPECT_EQ(ways->Ways[0].MovesToSkip, 2);
  EXPECT_EQ(ways->Ways[0].MoveDistance, 1) << "a way moves one cell unless it says otherwise";
  EXPECT_EQ(ways->Ways[1].Index, -1);

  // A position needs two numbers. One bad position discards the whole setting instead of returning
  // the ways that could be read.
  conveyor.Parameter("PlatformPath", false)->Text = R"({"Ways": [{"Positions": [[1]]}]})";
  EXPECT_FALSE(conveyor.GetWayCollections("PlatformPath"));
}

TEST(LevelDesignTest, EqualityLeavesOutStarsParametersAndTheRule) {
  LevelDesign design;
  design.Name = "level_3";
  design.slots.emplace_back(Vec2i{0, 0}).Content.emplace_back("SimpleChip", SlotContent::Type::Chip);
  LevelDesign other = design.Clone();
  other.thirdStarScore = 9000;
  other["tip"].Text = "authoring";
  other.type = TemplateRef<>("puzzle/rules/OtherRule");
  EXPECT_TRUE(design == other);

  // A clone is the session's to change.
  other.movesCount += 5;
  // Indexing adds the parameter to the clone's content. The original must not gain it, which shows
  // that the copy reaches down through slots and contents.
  other.slots[0].Content[0]["color"].Float = 3;
  EXPECT_EQ(design.movesCount, 30);
  EXPECT_FALSE(design == other);
  EXPECT_FALSE(design.slots[0].Content[0].HasParameter("color"));
}

struct TaggedGenerator {
  static bool IsTagVisible(const SlotSettings& cell) { return cell.HasContent("TaggedGenerator"); }
};
// Has no `IsTagVisible` of its own, so registration must cope with a class that lacks one.
struct TaggedBox {};

TEST(SlotTagRendererAttributeTest, ShowsByTheClassesOwnTestInTheOrderOfPriority) {
  EXPECT_EQ(SlotTagRendererAttribute::GetColor(ConsoleColor::DarkYellow), Rgba(0.5F, 0.46F, 0.008F, 1));
  EXPECT_EQ(SlotTagRendererAttribute::GetColor(ConsoleColor::DarkGray), Rgba(0.25F, 0.25F, 0.25F, 1));
  EXPECT_EQ(SlotTagRendererAttribute::GetColor(static_cast<ConsoleColor>(16)), Rgba(0, 0, 0, 0));

  SlotTagRendererAttribute::Register<TaggedGenerator>({u'G', ConsoleColor::White, ConsoleColor::DarkGreen, 5});
  SlotTagRendererAttribute::Register<TaggedBox>({u'B', ConsoleColor::Black, ConsoleColor::Yellow, 1});
  // Registration is static and shared, so the count of two holds only while nothing else in the
  // same test program registers a tag. The lower priority comes first: the box with 1 stands
  // before the generator with 5, although it was registered later.
  const auto tags = SlotTagRendererAttribute::Extract();
  ASSERT_EQ(tags.size(), 2U);
  EXPECT_EQ(tags[0].second.GetSymbol(), u'B');

  SlotSettings cell({0, 8});
  EXPECT_FALSE(tags[0].second.Condition(cell));
  EXPECT_FALSE(tags[1].second.Condition(cell));
  cell.Content.emplace_back("TaggedGenerator", SlotContent::Type::Modifier);
  EXPECT_TRUE(tags[1].second.Condition(cell));
  EXPECT_FALSE(tags[0].second.Condition(cell));
}

}  // namespace
}  // namespace ember
