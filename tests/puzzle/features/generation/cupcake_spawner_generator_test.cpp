/*
 * Checks that a cupcake spawner fills its cell with a layered cupcake while the board is below the
 * cap, and what it does once the cap is reached. Templates are registered as inline JSON, and the
 * board's table holds only TestChip, so any TestChip that appears came from the ordinary draw. The
 * flag given to Generate decides whether a capped spawner leaves the cell empty or drops such a
 * chip itself.
 */
#include "puzzle/features/generation/cupcake_spawner_generator.h"

#include <gtest/gtest.h>

#include "../../board/board_fixture.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/features/blockers/cupcake.h"
#include "puzzle/features/generation/probability/probability_runtime.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

class CupcakeSpawners : public BoardTest {
 public:
  CupcakeSpawners() {
    AddResource("templates/test_cupcakes/Cupcake.json",
                R"({"behaviours": {"Cupcake": {"LayerStateNames": ["Layer1", "Layer2", "Layer3"]}}})");
    AddResource("templates/test_cupcakes/CupcakeSpawnerGenerator.json",
                R"({"behaviours": {"CupcakeSpawnerGenerator": {}}})");
    for (const char* item : {"test_cupcakes/Cupcake", "test_cupcakes/CupcakeSpawnerGenerator",
                             "puzzle/features/generation/slot_generator"}) {
      Catalogue().AllItems.push_back({TemplateRef<>(item), ""});
    }
    Catalogue().Initialize();
    Hub().FieldAssistant = &Node::Create("Field").Add<FieldAssistant>();
    _table.Probabilities.emplace_back("TestChip").Probabilities[0] = 1;
    Hub().FieldAssistant->MainProbabilityRuntime = std::make_unique<ProbabilityRuntime>(_table, nullptr);
    M3Random::Init(5);
    MakeGrid(9, 3);
  }

  template <class T>
  T& GeneratorAt(int x, int y) {
    T& generator = Place<T>(x, y);
    SlotContent info(std::string(TypeName<T>()), SlotContent::Type::Modifier);
    info["MaxCupcakesLayers"].SetInt(2);
    // The suffix counts from 0, so _1 stands for two layers. It is the only one with weight, which
    // makes the random layer certain.
    info["LayerProbability_1"].Float = 1;
    generator.ApplyContentSettings(At(x, y), info);
    return generator;
  }

  /// Ten cupcakes, the default cap, in the bottom rows.
  void FillToTheCap() {
    // Nine fill row 0 and the tenth goes to (0, 1), leaving row 2 free for the generators.
    for (int i = 0; i < 10; ++i) Place<Cupcake>(i % 9, i / 9);
  }

 private:
  LevelProbabilityInfo _table;
};

TEST_F(CupcakeSpawners, FillTheirCellWithCupcakesBelowTheCap) {
  GeneratorAt<CupcakeSpawnerGenerator>(4, 2).Generate(false);
  auto* cupcake = dynamic_cast<Cupcake*>(At(4, 2).Chip());
  ASSERT_NE(cupcake, nullptr);
  EXPECT_EQ(cupcake->Layer(), 2);
  EXPECT_FALSE(cupcake->FirstMove);
}

TEST_F(CupcakeSpawners, AtTheCapLeaveTheCellToTheNextGeneratorOrDropAnotherChip) {
  FillToTheCap();
  CupcakeSpawnerGenerator& shared = GeneratorAt<CupcakeSpawnerGenerator>(4, 2);
  // True says that another generator on the cell comes after this one, so the spawner leaves it
  // empty.
  shared.Generate(true);
  EXPECT_EQ(At(4, 2).Chip(), nullptr);
  // The ordinary generator on the same cell now fills it from the table.
  GeneratorAt<SlotGenerator>(4, 2).Generate(false);
  EXPECT_NE(dynamic_cast<TestChip*>(At(4, 2).Chip()), nullptr);

  // With no generator to follow, the spawner has to draw the other chip itself, or the cell would
  // stay empty.
  GeneratorAt<CupcakeSpawnerGenerator>(5, 2).Generate(false);
  EXPECT_NE(dynamic_cast<TestChip*>(At(5, 2).Chip()), nullptr);
}

}  // namespace
}  // namespace ember
