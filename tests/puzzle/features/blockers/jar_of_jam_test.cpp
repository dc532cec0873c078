/*
 * Checks jars that wait for a number of plain chips of one colour and leave the board once filled.
 * Tests lay their jars first, then set up the extension, then destroy chips one at a time in the
 * bottom row. A jar's count falls soon after a chip is destroyed, while the chip is still flying,
 * and the jar itself goes later, so the tests wait before they look at jarsGone. The last test
 * plays a whole level to see what a chip is worth to an airplane's target selector.
 */
#include "puzzle/features/blockers/jar_of_jam.h"

#include <gtest/gtest.h>

#include "../../board/board_fixture.h"
#include "engine/core/engine_log.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/project.h"
#include "puzzle/features/blockers/jar_of_jam_extension.h"
#include "puzzle/features/bombs/airplane.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/features/bombs/smart_target_selector.h"
#include "puzzle/rules/matching/match_three_swap_utils.h"
#include "puzzle/rules/random/m3_random.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

class Jars : public BoardTest {
 public:
  Jars() {
    for (const char* name : {"puzzle/features/blockers/jar_of_jam", "puzzle/features/blockers/jar_of_jam_extension",
                             "puzzle/features/bombs/simple_chip", "puzzle/features/bombs/airplane",
                             "puzzle/effects/collection", "puzzle/effects/chip_burst"}) {
      Catalogue().AllItems.push_back({TemplateRef<>(name), ""});
    }
    Catalogue().Initialize();
    Hub().FieldAssistant = &Node::Create("Field").Add<FieldAssistant>();
    // A fixed seed makes the random draws the same in each run.
    M3Random::Init(11);
    // The list of jars is static and outlives a test, so jars of an earlier one are dropped before
    // new ones are laid.
    JarOfJamExtension::Jars->reset();
    MakeGrid(8, 6);
    EngineLog::Written().Add(&_listening, [this](const LogLine& line) {
      if (line.kind == LogKind::Warning) warnings.push_back(line.text);
    });
    // Counts each time a jar announces its destruction, so a jar that went twice would show as 2.
    Project::OnSlotContentPrepareToDestroy->Add(&_listening, [this](ASlotContent& content) {
      if (dynamic_cast<JarOfJam*>(&content)) ++jarsGone;
    });
  }

  JarOfJam& Jar(int x, int y, ItemColor color, int count, int order = 0) {
    JarOfJam& jar = Place<JarOfJam>(x, y);
    SlotContent info("JarOfJam", SlotContent::Type::Block);
    info[SlotContent::kColorKey].ItemColor = color;
    info[JarOfJam::kCountKey].SetInt(count);
    info[JarOfJam::kOrderKey].SetInt(order);
    jar.ApplyContentSettings(At(x, y), info);
    return jar;
  }
  JarOfJamExtension& Extension() {
    auto& extension = *Catalogue().Emit<JarOfJamExtension>("JarOfJamExtension", true);
    LevelExtensionInfo info;
    extension.Setup(info);
    return extension;
  }
  /// Destroys a plain chip of the colour in the bottom row, as a match would.
  void Destroy(ItemColor color, int x = 6) {
    SimpleChip& chip = Place<SimpleChip>(x, 0);
    chip.SetColor(color);
    chip.Hit(HitReason::Matching, false);
    Wait(0.1);
  }

  std::vector<std::string> warnings;
  int jarsGone = 0;

 private:
  // Declared last and so destroyed first, before the warnings and the counter that the callbacks
  // tied to it write to.
  Lifetime _listening;
};

TEST_F(Jars, OfOneColourFillLowestOrderFirst) {
  JarOfJam& first = Jar(0, 5, ItemColor::Red, 2, 1);
  JarOfJam& second = Jar(2, 5, ItemColor::Red, 2, 2);
  Extension();
  // The first two chips take the jar of order 1 from 2 to 0; the third takes the jar of order 2
  // from 2 to 1.
  Destroy(ItemColor::Red);
  Destroy(ItemColor::Red);
  EXPECT_EQ(first.Count(), 0);
  EXPECT_EQ(second.Count(), 2) << "the later order waits";
  Destroy(ItemColor::Red);
  EXPECT_EQ(second.Count(), 1);
  Wait(2);
  EXPECT_EQ(jarsGone, 1) << "the full jar went";
}

TEST_F(Jars, OfOneOrderTakeTurns) {
  JarOfJam& a = Jar(0, 5, ItemColor::Blue, 3, 1);
  JarOfJam& b = Jar(2, 5, ItemColor::Blue, 3, 1);
  Extension();
  for (int round = 1; round <= 3; ++round) {
    Destroy(ItemColor::Blue);
    Destroy(ItemColor::Blue);
    // Counts are compared after each pair of chips, so it does not matter which jar takes the
    // first: both go 3, 2, 1, 0 together.
    EXPECT_EQ(a.Count(), 3 - round) << "round " << round;
    EXPECT_EQ(b.Count(), 3 - round) << "round " << round;
  }
}

TEST_F(Jars, TakeOnlyPlainChipsOfTheirColourAndNoHitsOrMatches) {
  JarOfJam& jar = Jar(0, 1, ItemColor::Red, 4);
  Extension();
  Destroy(ItemColor::Green);
  Airplane& airplane = Place<Airplane>(6, 0);
  airplane.SetColor(ItemColor::Red);
  // The event is raised by hand for a red airplane, so its colour fits and only its kind can make
  // the jar ignore it.
  Project::OnSlotContentPrepareToDestroy->Raise(airplane);
  At(0, 1).Hit(HitReason::Explosion, true);
  At(1, 0).HitAndScore(HitReason::Explosion, false);
  Wait(1);
  EXPECT_EQ(jar.Count(), 4);
  EXPECT_EQ(At(0, 1).Block.Get(), &jar);

  // Two red chips beside the red jar make no line with it.
  for (int x = 2; x <= 3; ++x) Place<SimpleChip>(x, 0).SetColor(ItemColor::Red);
  // Asked once from the first of the two chips and once from the jar's side; a jar that counted as
  // red could complete a line of three.
  EXPECT_EQ(MatchThreeSwapUtils::MatchAnalyze(&At(2, 0), Manager(), true), nullptr);
  EXPECT_EQ(MatchThreeSwapUtils::MatchAnalyze(&At(0, 0), Manager(), true), nullptr);
}

TEST_F(Jars, GoOnceWhateverLandsAfterTheLastChip) {
  Jar(0, 5, ItemColor::Yellow, 2);
  Extension();
  // Both chips are in the air when the count reaches 0; the later ones find no jar.
  for (int i = 0; i < 4; ++i) Destroy(ItemColor::Yellow, 3 + i);
  Wait(3);
  EXPECT_EQ(jarsGone, 1);
  EXPECT_FALSE(*JarOfJamExtension::Jars) << "the last jar has left the list";
}

TEST_F(Jars, SayWhenALevelGivesThemNoColourOrNothingToWaitForAndStillFill) {
  // The value 40 stands for no colour the jar accepts, so it falls back to red.
  JarOfJam& odd = Jar(0, 5, static_cast<ItemColor>(40), 3);
  JarOfJam& empty = Jar(2, 5, ItemColor::Red, 0);
  EXPECT_EQ(warnings.size(), 2U);
  EXPECT_EQ(odd.Color(), ItemColor::Red) << "it waits for the level's first colour";
  EXPECT_EQ(empty.Count(), 1) << "and the other for one chip";
  Extension();
  // Both jars are now red and of order 0, so they take one chip each: the odd one goes from 3 to
  // 2, the other from 1 to 0 and leaves.
  Destroy(ItemColor::Red);
  Destroy(ItemColor::Red);
  Wait(2);
  EXPECT_EQ(odd.Count(), 2);
  EXPECT_EQ(jarsGone, 1);
}

class JarsInPlay : public SmallBoardScene {};

TEST_F(JarsInPlay, MakeTheChipsOfTheirColourWorthMoreToAnAirplane) {
  // J stands at (5, 2), and the letters e keep (6, 2), (5, 1) and (6, 1) without contents, which
  // completes a two by two square.
  Start(SmallBoardLevel({"gyrbgyrb", "rbgyrbgy", "gyrbgJeb", "rbgyreey", "rrgrbgyb"},
                        fmt::format(R"("J": [{}], "e": [])",
                                    ContentJson("JarOfJam", "Block", ColorJson("Red") + ", " + NumberJson("count", 5))),
                        {.goals = R"([{"prefab": "puzzle/features/goals/jar_goal", "parameters": []}])",
                         .extensions = R"([{"prefab": "puzzle/features/blockers/jar_of_jam_extension"}])"}));
  SmartTargetSelector& selector = Node::Create("Selector").Add<SmartTargetSelector>();
  const auto worth = [&](int x, int y) { return selector.ContentValue({x, y}, *At(x, y).Chip()); };
  // Both chips have the base value of 10; the jar and its goal add 105 to the red one alone.
  EXPECT_EQ(worth(0, 0), 10 + 105) << "a red chip, which fills a jar that the goal counts";
  EXPECT_EQ(worth(4, 0), 10) << "a blue chip";
  EXPECT_EQ(selector.GoalValue({5, 2}, *At(5, 2).Block), 0) << "a jar itself is no target";
}

}  // namespace
}  // namespace ember
