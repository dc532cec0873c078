/*
 * Checks that a stone generator drops layered stones until the board's cap is reached, and then a
 * chip from the board's table or nothing. The fixture gives a 9 × 6 grid with generators on the
 * top row, and the layer weights are passed as numbered settings. The last test skips the
 * generator and applies weights to a chip directly, to see what is logged when the level asks for
 * more layers than the chip shows.
 */
#include "puzzle/features/generation/stone_chip_slot_generator.h"

#include <gtest/gtest.h>

#include "../../board/board_fixture.h"
#include "engine/core/engine_log.h"
#include "puzzle/board/contents/stone_chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/features/generation/probability/probability_runtime.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

class StoneGenerators : public BoardTest {
 public:
  StoneGenerators() {
    AddResource("templates/test_stones/StoneChipSlotGenerator.json",
                R"({"behaviours": {"StoneChipSlotGenerator": {}}})");
    Catalogue().AllItems.push_back({TemplateRef<>("test_stones/StoneChipSlotGenerator"), ""});
    Catalogue().Initialize();
    Hub().FieldAssistant = &Node::Create("Field").Add<FieldAssistant>();
    M3Random::Init(3);
    MakeGrid(9, 6);
  }

  void UseTable(std::vector<std::pair<std::string, float>> rows) {
    // Rows are appended, never cleared, so a second call in a test would add to the first table.
    // Each weight goes to the colour at index 0.
    for (const auto& [name, weight] : rows) _table.Probabilities.emplace_back(name).Probabilities[0] = weight;
    Hub().FieldAssistant->MainProbabilityRuntime = std::make_unique<ProbabilityRuntime>(_table, nullptr);
  }

  /// A stone generator on the top cell of column `x`, with these layer weights.
  StoneChipSlotGenerator& GeneratorAt(int x, std::vector<float> layerWeights) {
    // Row 5 is the top of six, which leaves rows 0 to 4 free to be filled with stones.
    StoneChipSlotGenerator& generator = Place<StoneChipSlotGenerator>(x, 5);
    SlotContent info("StoneChipSlotGenerator", SlotContent::Type::Modifier);
    info["MaxBubbleLayers"].SetInt(static_cast<int>(layerWeights.size()));
    for (std::size_t k = 0; k < layerWeights.size(); ++k) {
      // Index k is the weight of k + 1 layers: {0, 1, 0} always gives two.
      info["LayerProbability_" + std::to_string(k)].Float = layerWeights[k];
    }
    generator.ApplyContentSettings(At(x, 5), info);
    return generator;
  }

  // Null both for an empty cell and for one holding another kind of chip.
  StoneChip* StoneAt(int x, int y) const { return dynamic_cast<StoneChip*>(At(x, y).Chip()); }

 private:
  LevelProbabilityInfo _table;
};

TEST_F(StoneGenerators, DropOnlyStonesOverATableWithoutThem) {
  UseTable({{"TestChip", 1}});
  StoneChipSlotGenerator& generator = GeneratorAt(0, {0, 1, 0});
  generator.Generate(false);
  ASSERT_NE(StoneAt(0, 5), nullptr);
  EXPECT_EQ(StoneAt(0, 5)->Layer(), 2);  // only two layers have weight
  EXPECT_FALSE(StoneAt(0, 5)->FirstMove);

  // Weights that are all zero leave nothing to choose from, and the stone still has to get a
  // layer.
  StoneChipSlotGenerator& plain = GeneratorAt(1, {0, 0});
  plain.Generate(false);
  ASSERT_NE(StoneAt(1, 5), nullptr);
  EXPECT_EQ(StoneAt(1, 5)->Layer(), 1);  // without weights, one layer
}

TEST_F(StoneGenerators, DropOtherChipsOnceTheCapIsReached) {
  UseTable({{"TestChip", 1}});
  for (int x = 0; x < 9; ++x) {
    // Placed directly, stones are not held back by the cap, which only the generator observes.
    for (int y = 0; y < 5; ++y) Place<StoneChip>(x, y);
  }
  // 45 stones, above the default cap of 40.
  GeneratorAt(0, {1}).Generate(false);
  EXPECT_EQ(StoneAt(0, 5), nullptr);
  EXPECT_NE(dynamic_cast<TestChip*>(At(0, 5).Chip()), nullptr);

  // With a further generator on the cell, it leaves the cell to that one.
  GeneratorAt(1, {1}).Generate(true);
  EXPECT_EQ(At(1, 5).Chip(), nullptr);
}

TEST_F(StoneGenerators, LogMoreLayersThanTheChipCanShowAsBadData) {
  std::vector<std::string> warnings;
  // Declared after the list of warnings, so it is destroyed before the vector its listener fills.
  Lifetime listening;
  EngineLog::Written().Add(&listening, [&warnings](const LogLine& line) {
    if (line.kind == LogKind::Warning) warnings.push_back(line.text);
  });
  SlotContent info("StoneChipSlotGenerator", SlotContent::Type::Modifier);
  info["MaxBubbleLayers"].SetInt(5);
  // Only index 4 has weight, so the choice is certain to be five layers.
  info["LayerProbability_4"].Float = 1;
  LayerWeights weights;
  weights.Read(info, "MaxBubbleLayers");
  TestChip& chip = Place<TestChip>(0, 0);  // it shows three layers
  SetRandomLayers(chip, weights, &At(0, 0));
  // The excess is reported but not cut down: the chip keeps all five layers, and the warning names
  // its cell so that the level can be corrected.
  EXPECT_EQ(chip.layer, 5);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("(0, 0)"), std::string::npos);
}

}  // namespace
}  // namespace ember
