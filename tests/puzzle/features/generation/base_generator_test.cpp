/*
 * Checks when a slot generator may fill its cell, what it draws, and how limiters, restrictions
 * and rehearsals change the draw. The fixture sets up a catalogue, a field assistant and a 2 × 3
 * grid; a test then installs a probability table, places generators and calls NextData for the
 * item alone or Generate to fill the cell. The field assistant holds the state that generators
 * share: the main table's runtime and the list of limiters. A generator with a Probability setting
 * draws from a table of its own.
 */
#include "puzzle/features/generation/base_generator.h"

#include <gtest/gtest.h>

#include "../../board/board_fixture.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/features/generation/draw_rehearsal.h"
#include "puzzle/features/generation/probability/probability_runtime.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/rules/spawn/generation_limiter.h"

namespace ember {
namespace {

class Generators : public BoardTest {
 public:
  Generators() {
    for (const char* item : {"puzzle/features/generation/slot_generator", "puzzle/features/bombs/simple_chip"}) {
      Catalogue().AllItems.push_back({TemplateRef<>(item), ""});
    }
    Catalogue().Initialize();
    Hub().FieldAssistant = &Node::Create("Field").Add<FieldAssistant>();
    // A fixed seed makes the draws the same in each run.
    M3Random::Init(7);
    MakeGrid(2, 3);
  }

  FieldAssistant& Field() const { return *Hub().FieldAssistant; }

  /// The board's main table: the chips and colours given, each of weight 1.
  void UseTable(std::vector<std::pair<std::string, ItemColor>> rows, bool useEquablePool = false) {
    // Clearing first lets a test call this more than once, as the rehearsal test does with its two
    // kinds of draw.
    _table.Probabilities.clear();
    _table.UseEquablePool = useEquablePool;
    for (const auto& [name, color] : rows) {
      ChipProbabilityInfo& entry = _table.Probabilities.emplace_back(name);
      entry.Probabilities[static_cast<std::size_t>(color)] = 1;
    }
    Field().MainProbabilityRuntime = std::make_unique<ProbabilityRuntime>(_table, nullptr);
  }

  // Adds a limiter for TestChip in one colour. Calls add up, so a test that wants only its newest
  // limiter clears the list first.
  void Limit(ItemColor color, int minOnField, int maxOnField) {
    Field().Limiters.push_back(
        std::make_unique<GenerationLimiter>(*Catalogue().GetPrefab<AChip>("TestChip"), color, minOnField, maxOnField));
  }

  SlotGenerator& GeneratorAt(int x, int y, std::vector<std::pair<std::string, std::string>> parameters = {}) {
    SlotGenerator& generator = Place<SlotGenerator>(x, y);
    SlotContent info("SlotGenerator", SlotContent::Type::Modifier);
    for (const auto& [name, text] : parameters) {
      info[name].Text = text;
      // A parameter with text also gets the number 1, and one with empty text gets 0.
      info[name].Float = text.empty() ? 0 : 1;
    }
    // Placing alone does not configure the generator; its settings are read here, together with
    // the cell it stands on.
    generator.ApplyContentSettings(At(x, y), info);
    return generator;
  }

 private:
  LevelProbabilityInfo _table;
};

TEST_F(Generators, FillAnEmptyCellFromTheBoardsTable) {
  UseTable({{"TestChip", ItemColor::Blue}});
  SlotGenerator& generator = GeneratorAt(0, 2);
  EXPECT_TRUE(At(0, 2).IsGenerator);
  ASSERT_TRUE(generator.CanGenerate());
  generator.Generate(false);
  auto* chip = dynamic_cast<TestChip*>(At(0, 2).Chip());
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->color, ItemColor::Blue);
  EXPECT_FALSE(chip->FirstMove);
  EXPECT_FALSE(generator.CanGenerate());  // the cell is full
}

TEST_F(Generators, WaitWhileTheCellIsCoveredOrGravityIsHeld) {
  UseTable({{"TestChip", ItemColor::Red}});
  SlotGenerator& generator = GeneratorAt(0, 2);
  TestCover& cover = Place<TestCover>(0, 2);
  EXPECT_FALSE(generator.CanGenerate());
  cover.Kill();
  // The lock is put on a cell of the other column, which shows that held gravity anywhere stops
  // this generator too.
  Registry().AddContentToGravityLocker(At(1, 1));
  EXPECT_FALSE(generator.CanGenerate());
  Registry().RemoveContentFromGravityLocker(At(1, 1));
  EXPECT_TRUE(generator.CanGenerate());
}

TEST_F(Generators, DropWhatALimiterForcesAndRedrawWhatOneForbids) {
  UseTable({{"TestChip", ItemColor::Red}, {"SimpleChip", ItemColor::Green}});
  SlotGenerator& generator = GeneratorAt(0, 2);
  Limit(ItemColor::Blue, 1, 0);
  // The table has no blue TestChip, so this item can come only from the limiter's unmet minimum of
  // 1. NextData places nothing, so the minimum is still unmet at the next call.
  EXPECT_EQ(generator.NextData(std::nullopt), (ItemData{"TestChip", ItemColor::Blue}));

  // Once forced here in this fall, the limiter lets the same generator be forced only once more.
  EXPECT_EQ(generator.NextData(std::nullopt), (ItemData{"TestChip", ItemColor::Blue}));
  Field().Limiters.clear();

  Limit(ItemColor::Red, 0, 1);
  Place<TestChip>(1, 0).color = ItemColor::Red;
  // Counting the chip by hand brings the limiter to its maximum of 1, so a red TestChip is refused
  // from here on.
  Field().Limiters.back()->TryRegisterUncoloredContent(*At(1, 0).Chip());
  // Both rows weigh the same, so without the limiter 20 green draws in a row would have a chance
  // of 1 in 2^20, about one in a million.
  for (int draw = 0; draw < 20; ++draw) {
    EXPECT_EQ(generator.NextData(std::nullopt), (ItemData{"SimpleChip", ItemColor::Green}));
  }
}

// A level may limit a chip without colour in any of its colours, but such a chip only ever counts for one: a limit in
// another colour is refused, and the one left counts the chip both in and out.
TEST_F(Generators, LimitAChipWithoutColourOnlyInTheColourItCountsFor) {
  Catalogue().AllItems.push_back({TemplateRef<>("puzzle/features/bombs/simple_bomb"), ""});
  // The fixture has initialized the catalogue already; it is done again so that the added bomb can
  // be found.
  Catalogue().Initialize();
  LevelDesign design;
  design.colorsToGenerate = {ItemColor::Green, ItemColor::Red};
  LevelProbabilityInfo table;
  ChipProbabilityInfo& entry = table.Probabilities.emplace_back("SimpleBomb");
  entry.MaxOnField[static_cast<std::size_t>(ItemColor::Green)] = 2;
  entry.MaxOnField[static_cast<std::size_t>(ItemColor::Red)] = 2;
  Field().AddSpawnLimiters(design, table);
  // Both colours ask for a maximum of 2, yet one limiter is made. Red remains although green comes
  // first in the level's colours.
  ASSERT_EQ(Field().Limiters.size(), 1U);
  const GenerationLimiter& limit = *Field().Limiters.front();
  EXPECT_EQ(limit.Color(), ItemColor::Red);

  // Added through the field with no colour of its own, the bomb is still counted by the red
  // limiter, and killing it takes the count back to 0.
  ASlotContent* bomb =
      Field().Add(Catalogue().GetPrefab<ASlotContent>("SimpleBomb"), &At(0, 0), ItemColor::Unknown, true);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(limit.Count(), 1);
  bomb->Kill();
  EXPECT_EQ(limit.Count(), 0);
}

TEST_F(Generators, GiveUpAVetoAfterElevenRedraws) {
  UseTable({{"TestChip", ItemColor::Red}});
  SlotGenerator& generator = GeneratorAt(0, 2);
  Limit(ItemColor::Red, 0, 1);
  Field().Limiters.back()->TryRegisterUncoloredContent(Place<TestChip>(1, 0));
  int draws = 0;
  // Declared after the counter, so it is destroyed before the variable that its listener changes.
  Lifetime counting;
  M3Random::ValueGenerated->Add(&counting, [&draws](double) { ++draws; });
  EXPECT_EQ(generator.NextData(std::nullopt), (ItemData{"TestChip", ItemColor::Red}));
  // One first draw and eleven redraws, each using one random value, make 12. After that the
  // forbidden item is returned all the same, so a limiter can neither hang the generator nor leave
  // it without an item.
  EXPECT_EQ(draws, 12);
}

TEST_F(Generators, AGeneratorOfItsOwnAvoidsTheChipsItRestricts) {
  UseTable({{"TestChip", ItemColor::Red}, {"SimpleChip", ItemColor::Green}});
  SlotGenerator& own = GeneratorAt(0, 2, {{"Probability", R"({"_restrictedChips": ["TestChip"]})"}});
  SlotGenerator& plain = GeneratorAt(1, 2);
  EXPECT_TRUE(own.HasOwnProbability());
  EXPECT_FALSE(plain.HasOwnProbability());
  // The plain generator has to draw a TestChip at least once in 20 draws, which shows that the
  // restriction stayed out of the shared table. At equal weights it would miss by chance once in
  // about a million runs.
  bool plainDrewTestChip = false;
  for (int draw = 0; draw < 20; ++draw) {
    EXPECT_EQ(own.NextData(std::nullopt).value().Name, "SimpleChip");
    plainDrewTestChip = plainDrewTestChip || plain.NextData(std::nullopt).value().Name == "TestChip";
  }
  EXPECT_TRUE(plainDrewTestChip);
  // A restriction is accepted even though it takes the last chip the own table had left. The plain
  // generator refuses, having no table of its own to restrict.
  EXPECT_TRUE(own.TryAddRestriction("SimpleChip"));
  EXPECT_FALSE(plain.TryAddRestriction("SimpleChip"));
}

TEST_F(Generators, KeepAnOwnTableWithoutOverridesWhenTheyCannotBeRead) {
  UseTable({{"TestChip", ItemColor::Red}});
  SlotGenerator& generator = GeneratorAt(0, 2, {{"Probability", "{not json"}});
  // Text that is not valid JSON still gives the generator its own table, which then draws just as
  // the board's table does.
  EXPECT_TRUE(generator.HasOwnProbability());
  EXPECT_EQ(generator.NextData(std::nullopt), (ItemData{"TestChip", ItemColor::Red}));
}

TEST_F(Generators, MayBeMovedUnlessTheCellSaysOtherwise) {
  UseTable({{"TestChip", ItemColor::Red}});
  EXPECT_TRUE(GeneratorAt(0, 2).CanBeMovedByTransform);
  SlotGenerator& fixed = Place<SlotGenerator>(1, 2);
  SlotContent info("SlotGenerator", SlotContent::Type::Modifier);
  // Only the explicit 0 pins the generator; without the parameter it stays movable, as the first
  // one shows.
  info["CanBeMoved"].Float = 0;
  fixed.ApplyContentSettings(At(1, 2), info);
  EXPECT_FALSE(fixed.CanBeMovedByTransform);
}

TEST_F(Generators, BelongInTheTopRowOfTheLevel) {
  LevelDesign design;
  design.SetHeight(7);
  // The prefab itself answers here, before any generator is placed.
  const SlotGenerator& generator = *Catalogue().GetPrefab<SlotGenerator>("SlotGenerator");
  // Rows count from 0, so height 7 has its top row at 6. In a deep level deepHeight decides
  // instead: 12 rows put the top at 11.
  EXPECT_TRUE(generator.CanBeSetInNewSlot(design, SlotSettings({3, 6})));
  EXPECT_FALSE(generator.CanBeSetInNewSlot(design, SlotSettings({3, 8})));
  design.deep = true;
  design.deepHeight = 12;
  EXPECT_TRUE(generator.CanBeSetInNewSlot(design, SlotSettings({3, 11})));
}

TEST_F(Generators, WhatARehearsalDrawsIsWhatTheBoardDrawsNext) {
  for (const bool useEquablePool : {false, true}) {
    SCOPED_TRACE(useEquablePool ? "from a shuffle bag" : "by weight");
    // A bag of two chips, whose contents decide the draws.
    UseTable({{"TestChip", ItemColor::Red}, {"SimpleChip", ItemColor::Green}}, useEquablePool);
    SlotGenerator& generator = GeneratorAt(0, 2);
    // With one chip of two gone, the rehearsal has to put back the contents of the bag as well as
    // the state of the random numbers.
    generator.NextData(std::nullopt);  // a bag that is partly drawn
    // Five draws go past the end of the bag: one chip is left, then two refills give two each.
    constexpr int kDraws = 5;
    std::vector<std::optional<ItemData>> rehearsed;
    int announced = 0;
    const Lifetime listening;
    M3Random::ValueGenerated->Add(&listening, [&](double) { ++announced; });
    {
      // The inner scope matters: the state is put back when the rehearsal is destroyed, and only
      // then may the real draws begin.
      const DrawRehearsal rehearsal(Field(), {&generator});
      for (int draw = 0; draw < kDraws; ++draw) rehearsed.push_back(generator.NextData(std::nullopt));
    }
    // Has to be checked before the real draws, as those do announce their values.
    EXPECT_EQ(announced, 0);
    std::vector<std::optional<ItemData>> drawn;
    for (int draw = 0; draw < kDraws; ++draw) drawn.push_back(generator.NextData(std::nullopt));
    EXPECT_EQ(rehearsed, drawn);
    // Frees the cell, so that the next round starts with a fresh generator.
    generator.Kill();
  }
}

}  // namespace
}  // namespace ember
