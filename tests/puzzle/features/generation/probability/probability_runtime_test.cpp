/*
 * Checks how a level's table of chip weights becomes rows with ranges between 0 and 1, and how
 * items are drawn from them. Building a runtime scales percentages in the caller's table, then
 * lays the rows end to end; modifications and restrictions applied later rebuild them. Draws come
 * either from a bag, which gives exact shares, or from a random value looked up in the ranges. The
 * last tests cover the table itself: reading it from JSON, editing, copying and comparing.
 */
#include "puzzle/features/generation/probability/probability_runtime.h"

#include <map>

#include "engine/data/json_mapper.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/rules/random/m3_random.h"
#include "support/engine_test.h"

namespace ember {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::FloatEq;
using testing::HasSubstr;
using testing::Pair;

// Colours are named by their index, which is also their place in the weight lists below.
constexpr auto kRed = static_cast<ItemColor>(0);
constexpr auto kGreen = static_cast<ItemColor>(1);
constexpr auto kBlue = static_cast<ItemColor>(2);

// Weights fill the colours from index 0 and the rest stay at 0. The list must not be longer than
// the seven places an entry starts with, since indexing does not grow it.
ChipProbabilityInfo Entry(std::string name, std::vector<float> weights) {
  ChipProbabilityInfo entry(std::move(name));
  for (std::size_t index = 0; index < weights.size(); ++index) entry.Probabilities[index] = weights[index];
  return entry;
}

LevelProbabilityInfo Table(std::vector<ChipProbabilityInfo> entries, bool useBag = true) {
  LevelProbabilityInfo table;
  table.Probabilities = std::move(entries);
  table.UseEquablePool = useBag;
  return table;
}

/// (name, colour) of every row, with its range.
std::vector<std::tuple<std::string, int, float, float>> Ranges(const ProbabilityRuntime& runtime) {
  std::vector<std::tuple<std::string, int, float, float>> ranges;
  for (const Probability& row : runtime.Rows()) {
    ranges.emplace_back(row.ItemData.Name, static_cast<int>(row.ItemData.Color), row.MinNormalized, row.MaxNormalized);
  }
  return ranges;
}

class ProbabilityRuntimeTest : public EngineTest {
 public:
  ProbabilityRuntimeTest() { M3Random::Init(11); }
};

TEST_F(ProbabilityRuntimeTest, BringsPercentagesToFractionsAndLaysTheRangesEndToEnd) {
  // Not const, because the runtime writes the scaled weights back into this table: 25 becomes
  // 0.25.
  LevelProbabilityInfo percent = Table({Entry("SimpleChip", {25, 25, 50})});
  const ProbabilityRuntime runtime(percent, nullptr);
  EXPECT_THAT(percent.Probabilities[0].Probabilities,
              ElementsAre(FloatEq(0.25F), FloatEq(0.25F), FloatEq(0.5F), 0, 0, 0, 0));
  EXPECT_THAT(Ranges(runtime),
              ElementsAre(std::tuple("SimpleChip", 0, 0.0F, 0.25F), std::tuple("SimpleChip", 1, 0.25F, 0.5F),
                          std::tuple("SimpleChip", 2, 0.5F, 1.0F)));

  // A weight of exactly 1 is no percentage; a zero weight is no row.
  LevelProbabilityInfo whole = Table({Entry("SimpleChip", {1, 0, 1}), Entry("StoneChip", {0, 0, 0})});
  const ProbabilityRuntime wholeRuntime(whole, nullptr);
  EXPECT_EQ(whole.Probabilities[0].Probabilities[0], 1);
  EXPECT_EQ(wholeRuntime.Rows().size(), 2U);
  EXPECT_FALSE(wholeRuntime.HaveProbability("StoneChip"));
}

TEST_F(ProbabilityRuntimeTest, LaterEntriesModificationsAndRestrictionsDecideTheRows) {
  // The last SimpleChip entry drops the 0.5 weights completely. Blue's 0.3 and the stone's 0.1 sum
  // to 0.4, so blue gets 0.3 / 0.4 = 0.75 of the range.
  LevelProbabilityInfo table =
      Table({Entry("SimpleChip", {0.5F, 0.5F}), Entry("StoneChip", {0.1F}), Entry("SimpleChip", {0, 0, 0.3F})});
  ProbabilityRuntime runtime(table, nullptr);
  // The later entry of a name replaces the earlier, in the earlier's place.
  EXPECT_THAT(Ranges(runtime),
              ElementsAre(std::tuple("SimpleChip", 2, 0.0F, 0.75F), std::tuple("StoneChip", 0, 0.75F, 1.0F)));

  auto onlyRed = std::make_shared<ProbabilityInfoModification>();
  onlyRed->ChangeProbability("SimpleChip", 0, 0.2F);
  // A modification can also bring in a chip that the table does not have.
  onlyRed->ChangeProbability("Cupcake", 1, 0.2F);
  runtime.AddModification(onlyRed);
  // Adding the same modification again has no effect; it is kept once.
  runtime.AddModification(onlyRed);
  EXPECT_EQ(runtime.Modifications().size(), 1U);
  EXPECT_THAT(runtime.GetProbability("SimpleChip", kRed).OriginalValue, FloatEq(0.2F));
  // Naming one colour replaces the chip's whole entry, so the blue weight from the table is gone.
  EXPECT_EQ(runtime.GetProbability("SimpleChip", kBlue).OriginalValue, 0);
  EXPECT_EQ(runtime.GetModification("Cupcake"), onlyRed.get());

  runtime.AddRestriction("Cupcake");
  runtime.AddRestriction("StoneChip");
  // Restrictions are stored in the modification itself, so they show in the object that the test
  // shares with the runtime.
  EXPECT_EQ(onlyRed->RestrictedChips().size(), 2U);
  EXPECT_FALSE(runtime.HaveProbability("Cupcake"));
  runtime.RemoveRestriction("Cupcake");
  // A restriction hides a chip without erasing its weight, so lifting it brings the row back.
  EXPECT_TRUE(runtime.HaveProbability("Cupcake"));
  EXPECT_FALSE(runtime.HaveProbability("StoneChip"));
}

TEST_F(ProbabilityRuntimeTest, ARestrictionWithoutModificationsMakesOne) {
  LevelProbabilityInfo table = Table({Entry("SimpleChip", {1}), Entry("StoneChip", {1})});
  ProbabilityRuntime runtime(table, nullptr);
  runtime.AddRestriction("StoneChip");
  ASSERT_EQ(runtime.Modifications().size(), 1U);
  runtime.AddRestriction("SimpleChip");
  EXPECT_EQ(runtime.Modifications().size(), 1U);
  // With both chips restricted no row is left, and a runtime without rows is not valid.
  EXPECT_FALSE(runtime.IsValid());
}

TEST_F(ProbabilityRuntimeTest, EveryBagGivesEachRowExactlyItsShare) {
  LevelProbabilityInfo table = Table({Entry("SimpleChip", {25, 25, 50})});
  ProbabilityRuntime runtime(table, nullptr);
  // The weights 0.25, 0.25 and 0.5 need two decimals, so the bag holds 10^2 = 100 items: 25, 25
  // and 50.
  EXPECT_EQ(runtime.EquablePoolCapacity(), 100);
  // The second round shows that an emptied bag is refilled with the same shares.
  for (int bag = 0; bag < 2; ++bag) {
    std::map<int, int> drawn;
    for (int draw = 0; draw < 100; ++draw) ++drawn[static_cast<int>(runtime.GetRandom().value().Color)];
    EXPECT_THAT(drawn, ElementsAre(Pair(0, 25), Pair(1, 25), Pair(2, 50)));
  }
}

TEST_F(ProbabilityRuntimeTest, FloatNoiseDoesNotSwellTheBag) {
  // 45 × 0.1 × 0.1 in single precision is 0.45000002, which counted in full would make a bag of 45 million.
  LevelProbabilityInfo table = Table({Entry("SimpleChip", {45, 55})});
  const ProbabilityRuntime runtime(table, nullptr);
  EXPECT_EQ(runtime.EquablePoolCapacity(), 100);

  const struct {
    float weight;
    int decimals;
  } cases[] = {{0.25F, 2}, {0.125F, 3}, {0.12F, 2}, {1, 0}, {0.1F * 0.1F, 2}, {0.7F * 0.1F * 0.1F, 3}, {1e-9F, 6}};
  for (const auto& weight : cases)
    EXPECT_EQ(EquablePool::DecimalPlaces(weight.weight), weight.decimals) << weight.weight;
}

TEST_F(ProbabilityRuntimeTest, PlainDrawsFollowTheRangesAndLogWhatTheyCannotDraw) {
  LevelProbabilityInfo table = Table({Entry("SimpleChip", {1, 1})}, false);
  ProbabilityRuntime runtime(table, nullptr);
  std::map<int, int> drawn;
  for (int draw = 0; draw < 1000; ++draw) ++drawn[static_cast<int>(runtime.GetRandom().value().Color)];
  // Plain draws give shares only on average. The standard deviation here is about 16, so 60 leaves
  // wide room.
  EXPECT_NEAR(drawn[0], 500, 60);
  // Without the bag no pool is built.
  EXPECT_EQ(runtime.EquablePoolCapacity(), 0);

  // Weights that sum below 0.01 are not divided, so most draws find no range.
  LevelProbabilityInfo tiny = Table({Entry("SimpleChip", {0.001F})}, false);
  ProbabilityRuntime tinyRuntime(tiny, nullptr);
  int failures = 0;
  // The only range is 0 to 0.001, so a draw succeeds about once in a thousand. A miss returns no
  // item and logs an error instead of falling back to some row.
  for (int draw = 0; draw < 20; ++draw) failures += tinyRuntime.GetRandom() ? 0 : 1;
  EXPECT_GE(failures, 18);
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Can't create chip for value")));
}

TEST_F(ProbabilityRuntimeTest, DrawsThatAvoidAChipPickAmongTheOthersAlike) {
  LevelProbabilityInfo table = Table({Entry("Cupcake", {0.9F}), Entry("SimpleChip", {0.05F, 0.05F})});
  ProbabilityRuntime runtime(table, nullptr);
  const std::vector<std::string> noCupcakes{"Cupcake"};
  std::map<int, int> drawn;
  for (int draw = 0; draw < 1000; ++draw) {
    // Nine tenths of the weight is on the chip to avoid, yet every call has to return one of the
    // others.
    const std::optional<ItemData> item = runtime.GetRandomExcept(noCupcakes);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Name, "SimpleChip");
    ++drawn[static_cast<int>(item->Color)];
  }
  // The two remaining rows weigh the same, so green should come up in about half of the 1000
  // draws.
  EXPECT_NEAR(drawn[static_cast<int>(kGreen)], 500, 70);
}

TEST_F(ProbabilityRuntimeTest, ColoursPoolComesFromTheRecord) {
  LevelDesign design;
  design.colorsToGenerate = {kRed, kBlue};
  const ProbabilityRuntime runtime(design.LevelProbabilityInfo, &design);
  EXPECT_THAT(runtime.ColorsPool(), ElementsAre(kRed, kBlue));
  // A colours pool alone is not enough: the design's table is empty, so there is nothing to draw.
  EXPECT_FALSE(runtime.IsValid());
}

TEST(LevelProbabilityInfoTest, AReadEntryHasAPlaceForEveryColour) {
  const auto table =
      FromJson<LevelProbabilityInfo>(R"({"Probabilities": [{"ChipName": "SimpleChip", "Probabilities": [1, 1]}]})");
  const ChipProbabilityInfo& entry = table.Probabilities.at(0);
  // The two weights read are padded to seven, and the absent limits become seven zeros, so any
  // colour of the table can be used as an index.
  EXPECT_EQ(entry.Probabilities, std::vector<float>({1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(entry.MinOnField, std::vector<int>(7, 0));
  EXPECT_EQ(entry.MaxOnField, std::vector<int>(7, 0));
}

TEST(LevelProbabilityInfoTest, EditingDropsEntriesLeftWithoutWeight) {
  LevelProbabilityInfo table;
  // Index 8 lies beyond the seven usual colours, so the lists grow to nine places to hold it.
  table.ReplaceChipProbability("SimpleChip", static_cast<ItemColor>(8), 0.5F, 1, 4);
  ASSERT_EQ(table.Probabilities.size(), 1U);
  EXPECT_EQ(table.Probabilities[0].Probabilities.size(), 9U);
  EXPECT_EQ(table.Probabilities[0].MaxOnField[8], 4);
  // Only the colours of the colour table are set at once.
  table.ReplaceChipProbability("SimpleChip", 0);
  // The call without a colour leaves index 8 alone. Its weight of 0.5 keeps the entry until the
  // next call sets that to 0 as well.
  ASSERT_EQ(table.Probabilities.size(), 1U);
  table.ReplaceChipProbability("SimpleChip", static_cast<ItemColor>(8), 0, 0, 0);
  EXPECT_TRUE(table.Probabilities.empty());

  ProbabilityInfoModification modification;
  modification.CopyFrom(Table({Entry("SimpleChip", {1, 2, 3, 4, 5, 6, 7})}));
  // The copy takes the first six weights only; the seventh comes out as 0.
  EXPECT_THAT(modification.Modifications()[0].Probabilities, ElementsAre(1, 2, 3, 4, 5, 6, 0));
  // Comparison ignores the choice between bag and plain draws.
  EXPECT_EQ(Table({Entry("A", {1})}, true), Table({Entry("A", {1})}, false));
}

}  // namespace
}  // namespace ember
