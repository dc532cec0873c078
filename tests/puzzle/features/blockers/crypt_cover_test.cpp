/*
 * Checks crypts, covers that wait for a number of destroyed chips of their colour and then blow
 * away tile by tile. Crypt() lays one over green chips with its colour and count, and Destroy()
 * feeds it by hitting a chip elsewhere on the grid. The fixture counts crypts that are about to be
 * destroyed and collects warnings, while Rings() samples the blast as time runs. Crypts are also
 * kept in a static registry by colour, which has to be emptied before each test.
 */
#include "puzzle/features/blockers/crypt_cover.h"

#include <gtest/gtest.h>

#include "../../board/board_fixture.h"
#include "engine/core/engine_log.h"
#include "engine/widgets/canvas.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/project.h"
#include "puzzle/features/blockers/crypt_extension.h"
#include "puzzle/features/bombs/airplane.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/rules/matching/match_three_swap_utils.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

class Crypts : public BoardTest {
 public:
  // The templates have to be in the catalogue before Initialize() and before anything is placed.
  // The fixed random seed keeps runs alike.
  Crypts() {
    for (const char* name :
         {"puzzle/features/blockers/crypt_cover", "puzzle/features/blockers/crypt_extension",
          "puzzle/features/blockers/effects/crypt_tile_burst", "puzzle/features/blockers/effects/crypt_blast",
          "puzzle/features/bombs/simple_chip", "puzzle/features/bombs/airplane", "puzzle/effects/collection",
          "puzzle/effects/chip_burst"}) {
      Catalogue().AllItems.push_back({TemplateRef<>(name), ""});
    }
    Catalogue().Initialize();
    Hub().FieldAssistant = &Node::Create("Field").Add<FieldAssistant>();
    M3Random::Init(5);
    // The registry is static and outlives a test, so crypts left by the one before would still be
    // found here.
    CryptExtension::Crypts->clear();
    MakeGrid(8, 6);
    EngineLog::Written().Add(&_listening, [this](const LogLine& line) {
      if (line.kind == LogKind::Warning) warnings.push_back(line.text);
    });
    Project::OnSlotContentPrepareToDestroy->Add(&_listening, [this](ASlotContent& content) {
      if (dynamic_cast<CryptCover*>(&content)) ++cryptsGone;
    });
  }

  /// A crypt whose own cell is (x, y), spreading right and down by `size`, over plain chips.
  CryptCover& Crypt(int x, int y, ItemColor color, int count, Vec2i size = {1, 1}) {
    // `size` spreads right in x and down in y: size {2, 2} at (0, 1) covers (0, 1), (1, 1), (0, 0)
    // and (1, 0). An anchor too near the bottom edge would leave the grid.
    for (int dx = 0; dx < size.x; ++dx) {
      for (int dy = 0; dy < size.y; ++dy) Place<SimpleChip>(x + dx, y - dy).SetColor(ItemColor::Green);
    }
    CryptCover& crypt = Place<CryptCover>(x, y, size);
    SlotContent info("CryptCover", SlotContent::Type::Cover);
    info[SlotContent::kColorKey].ItemColor = color;
    info[CryptCover::kCountKey].SetInt(count);
    crypt.ApplyContentSettings(At(x, y), info);
    return crypt;
  }
  /// Destroys a plain chip of the colour off the crypt, as a match would.
  void Destroy(ItemColor color, int x = 7, int y = 5) {
    // Each call makes a fresh chip, by default in the top right corner of the 8 by 6 grid, so a
    // crypt under test must not reach that cell.
    SimpleChip& chip = Place<SimpleChip>(x, y);
    chip.SetColor(color);
    chip.Hit(HitReason::Matching, false);
    Wait(0.1);
  }
  /// How many tiles each step of the blast blew away, until none was left.
  std::vector<int> Rings(CryptCover& crypt) {
    std::vector<int> rings;
    // Only tiles lost after this call are recorded, so call it before the blast begins. For a 4 by
    // 1 crypt the count goes 4, 1, 0, which gives {3, 1}.
    std::size_t shown = crypt.TilesShown().size();
    const bool blown = WaitFor(
        [&] {
          const std::size_t now = crypt.TilesShown().size();
          if (now != shown) rings.push_back(static_cast<int>(shown - now));
          shown = now;
          return now == 0;
        },
        3);
    EXPECT_TRUE(blown);
    return rings;
  }

  std::vector<std::string> warnings;
  int cryptsGone = 0;

 private:
  Lifetime _listening;
};

TEST_F(Crypts, OpenWithTheLastChipOfTheirColourAndNothingElse) {
  CryptCover& crypt = Crypt(0, 0, ItemColor::Blue, 2);
  Destroy(ItemColor::Red);
  Airplane& airplane = Place<Airplane>(6, 5);
  airplane.SetColor(ItemColor::Blue);
  // Raises the event by hand without destroying the airplane, so the crypt has to look at the kind
  // of content and not at its colour alone.
  Project::OnSlotContentPrepareToDestroy->Raise(airplane);
  EXPECT_EQ(crypt.Count(), 2) << "a red chip and a blue airplane open nothing";
  Destroy(ItemColor::Blue);
  // Long enough for the first chip to be counted and for a crypt that opened too early to be
  // noticed.
  Wait(2);
  EXPECT_EQ(cryptsGone, 0);
  Destroy(ItemColor::Blue);
  Wait(2);
  EXPECT_EQ(cryptsGone, 1);
  EXPECT_EQ(At(0, 0).Cover, nullptr);
  EXPECT_FALSE(CryptExtension::GetCrypts().contains(ItemColor::Blue));
}

TEST_F(Crypts, GoOnceHoweverManyChipsAreStillFlying) {
  Crypt(0, 0, ItemColor::Yellow, 2);
  // Four chips go from (7, 5) down to (7, 2) for a crypt that needs two. The surplus must not
  // destroy it again.
  for (int i = 0; i < 4; ++i) Destroy(ItemColor::Yellow, 7, 5 - i);
  Wait(3);
  EXPECT_EQ(cryptsGone, 1);
}

// The anchor is (0, 4) in each case, and `center` is a cell of the grid. `rings` lists the tiles
// lost at each step.
struct RingCase {
  Vec2i size;
  Vec2i center;
  float scale;
  std::vector<int> rings;
};

class CryptRings : public Crypts, public testing::WithParamInterface<RingCase> {};

TEST_P(CryptRings, BlowTheirTilesAwayRingByRingFromTheMiddle) {
  const RingCase& ring = GetParam();
  CryptCover& crypt = Crypt(0, 4, ItemColor::Red, 1, ring.size);
  EXPECT_EQ(crypt.Center(), ring.center);
  EXPECT_EQ(crypt.Scale(), ring.scale);
  EXPECT_EQ(crypt.TilesShown().size(), static_cast<std::size_t>(ring.size.x * ring.size.y));
  Destroy(ItemColor::Red);
  EXPECT_EQ(Rings(crypt), ring.rings);
}

// With 4 by 1 the centre is (1, 4): x = 0, 1 and 2 lie within one cell of it and go first, then x
// = 3. In the 3 by 3 and 2 by 2 crypts each tile is within one cell of the centre, so all go in
// one step.
INSTANTIATE_TEST_SUITE_P(Table, CryptRings,
                         testing::Values(RingCase{{1, 1}, {0, 4}, 1, {1}}, RingCase{{3, 3}, {1, 3}, 2, {9}},
                                         RingCase{{4, 1}, {1, 4}, 1, {3, 1}}, RingCase{{2, 2}, {0, 3}, 2, {4}}));

TEST_F(Crypts, ShieldTheCellsUnderThemAndMatchWithNothing) {
  CryptCover& crypt = Crypt(0, 1, ItemColor::Red, 3, {2, 2});
  // One hit lands on the crypt's own cell and one on another covered cell, the second ignoring
  // layers. Neither may reach a chip or lower the count.
  At(0, 1).HitAndScore(HitReason::Explosion, false);
  At(1, 0).Hit(HitReason::Explosion, true);
  Wait(1);
  EXPECT_EQ(At(1, 0).Cover.Get(), &crypt);
  EXPECT_NE(At(1, 0).Chip(), nullptr) << "the chip under the crypt is untouched";
  EXPECT_EQ(crypt.Count(), 3);

  // With the crypt's cell (1, 1) these would make three reds in a row if a crypt's colour counted
  // for matches.
  for (int x = 2; x <= 3; ++x) Place<SimpleChip>(x, 1).SetColor(ItemColor::Red);
  EXPECT_EQ(MatchThreeSwapUtils::MatchAnalyze(&At(2, 1), Manager(), true), nullptr) << "the red crypt is no red chip";
}

TEST_F(Crypts, AreLiftedWithTheirCounterOverADimmedBoard) {
  CryptCover& crypt = Crypt(0, 0, ItemColor::Red, 3);
  Canvas& counter = *crypt.GetNode().GetAllInChildren<Canvas>(Among::All).front();
  // Remembered, since SetDefaultLayer() has to restore this very layer.
  const std::string layer = counter.sortingLayer.Name();
  At(0, 0).SetUpperLayer();
  EXPECT_EQ(counter.sortingLayer.Name(), "UI");
  At(0, 0).SetDefaultLayer();
  EXPECT_EQ(counter.sortingLayer.Name(), layer);
}

TEST_F(Crypts, SayWhenALevelGivesThemNoColourNothingToWaitForOrATwinAndStillOpen) {
  // Each of the three breaks one rule: a colour value outside the known ones, a count of zero, and
  // a second crypt of the same blue.
  const CryptCover& odd = Crypt(0, 0, static_cast<ItemColor>(40), 3);
  const CryptCover& empty = Crypt(2, 0, ItemColor::Blue, 0);
  const CryptCover& twin = Crypt(4, 0, ItemColor::Blue, 2);
  EXPECT_EQ(warnings.size(), 3U);
  EXPECT_EQ(odd.Color(), ItemColor::Red) << "it waits for the level's first colour";
  EXPECT_EQ(empty.Count(), 1) << "and the other for one chip";
  // One blue chip opens the crypt whose count was raised from 0 to 1 and takes its twin from 2 to
  // 1. The red one is not touched.
  Destroy(ItemColor::Blue);
  Wait(2);
  EXPECT_EQ(cryptsGone, 1);
  EXPECT_EQ(twin.Count(), 1) << "a twin counts for itself";
}

}  // namespace
}  // namespace ember
