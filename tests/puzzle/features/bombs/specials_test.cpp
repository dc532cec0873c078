/*
 * Runs bombs and mixes on small real boards and checks which cells they attack, in which order,
 * and what state they carry. The fixture loads their templates and the effects, then records each
 * attacked position as the board announces it. Mixes follow one path: emit from the catalogue,
 * Prepare with two chips or a place, then Activate and wait. Killed objects return to a pool and
 * are handed out again, so several tests reuse one to see that nothing of its former life remains.
 */
#include <gtest/gtest.h>

#include "../../board/board_fixture.h"
#include "puzzle/board/contents/stone_chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/project.h"
#include "puzzle/features/bombs/airplane.h"
#include "puzzle/features/bombs/riddle_bomb.h"
#include "puzzle/features/bombs/simple_bomb.h"
#include "puzzle/rules/mixes/big_explosion_mix.h"
#include "puzzle/rules/mixes/cross_explosion_mix.h"
#include "puzzle/rules/mixes/kill_everything_mix.h"
#include "puzzle/rules/mixes/mixable_a_chip_mix.h"

namespace ember {
namespace {

class Specials : public BoardTest {
 public:
  Specials() {
    for (const char* name :
         {"features/bombs/simple_chip", "features/bombs/simple_bomb", "features/bombs/horizontal_bomb",
          "features/bombs/airplane", "features/bombs/riddle_bomb", "features/bombs/effects/puzzle_effect",
          "features/bombs/effects/explosion_rocket", "features/bombs/effects/airplane_target",
          "features/bombs/effects/line_flash", "features/bombs/effects/line_rocket",
          "features/bombs/effects/line_start", "rules/mixes/big_explosion_mix", "rules/mixes/big_blast",
          "rules/mixes/cross_mix", "rules/mixes/kill_everything_mix", "rules/mixes/mixable_chip_mix"}) {
      Catalogue().AllItems.push_back({TemplateRef<>(std::string("puzzle/") + name), ""});
    }
    // Initialize has to follow the whole list, since Emit and Place find their templates through
    // the catalogue.
    Catalogue().Initialize();
    Hub().FieldAssistant = &Node::Create("Field").Add<FieldAssistant>();
    Project::OnAttackedSlots->Add(&_listening, [this](const Project::Slots& slots) {
      for (const Slot* slot : slots) attacked.push_back(slot->Position);
    });
  }

  // Positions in the order they were announced; a cell hit twice would appear twice.
  std::vector<Vec2i> attacked;

 private:
  // Declared after attacked, so it is destroyed before the vector that the listener writes to.
  Lifetime _listening;
};

TEST_F(Specials, APooledAirplaneAndStoneComeBackWithoutTheirMarks) {
  MakeGrid(2, 1);
  Airplane& airplane = Emit<Airplane>();
  airplane.IsDoubleAirplane = true;
  airplane.Kill();
  Airplane& again = Emit<Airplane>();
  ASSERT_EQ(&again, &airplane) << "the pool hands out the same airplane";
  EXPECT_FALSE(again.IsDoubleAirplane);

  StoneChip& stone = Place<StoneChip>(1, 0);
  // A stale mark would matter in play: a line of rockets takes a marked stone as claimed and does
  // not stop at it.
  stone.WillBeHitByRocket = true;
  stone.Kill();
  StoneChip& reused = Place<StoneChip>(1, 0);
  ASSERT_EQ(&reused, &stone);
  EXPECT_FALSE(reused.WillBeHitByRocket);
}

TEST_F(Specials, AnAirplaneWithNothingToFlyToOnlyHitsItsCross) {
  MakeGrid(1, 1);
  Airplane& airplane = Place<Airplane>(0, 0);
  // On a 1 × 1 grid the only cell is the airplane's own, and the arms of its cross fall outside
  // the board.
  airplane.Explode();
  Wait(1);
  EXPECT_EQ(attacked, std::vector<Vec2i>{Vec2i(0, 0)});
  EXPECT_EQ(At(0, 0).Chip(), nullptr);
}

TEST_F(Specials, ABigExplosionPreparedByPlaceGoesOffThereEvenWhenPooled) {
  MakeGrid(9, 9);
  SimpleBomb& a = Place<SimpleBomb>(1, 1);
  SimpleBomb& b = Place<SimpleBomb>(2, 1);
  auto& mix = *Catalogue().Emit<BigExplosionMix>("BigExplosionMix");
  mix.Prepare(&a, &b);
  // Prepared from two chips, the mix is centred on the second one's cell.
  EXPECT_EQ(mix.Center(), Vec2i(2, 1));
  mix.Kill();
  auto& reused = *Catalogue().Emit<BigExplosionMix>("BigExplosionMix");
  ASSERT_EQ(&reused, &mix);
  // Preparing by place must replace the centre (2, 1) left from the earlier use, or the blast
  // would go off there.
  reused.Prepare(Vec2i(6, 6));
  EXPECT_EQ(reused.Center(), Vec2i(6, 6));
  reused.Activate();
  Wait(1);
  ASSERT_FALSE(attacked.empty());
  EXPECT_EQ(attacked.front(), Vec2i(6, 6));
}

TEST_F(Specials, AWholeBoardMixRefusesAFirstChipThatIsNoColourBomb) {
  MakeGrid(3, 1);
  SimpleBomb& bomb = Place<SimpleBomb>(0, 0);
  RiddleBomb& riddle = Place<RiddleBomb>(1, 0);
  auto& mix = *Catalogue().Emit<KillEverythingMix>("KillEverythingMix");
  // The chip that leads this mix has to come first. The wrong order logs one error and leaves both
  // the chips and the mix usable, so the swapped call below succeeds.
  mix.Prepare(&bomb, &riddle);
  EXPECT_FALSE(mix.IsPrepared());
  EXPECT_EQ(TakeErrors().size(), 1U);
  EXPECT_EQ(At(0, 0).Chip(), &bomb) << "nothing was used up";
  mix.Prepare(&riddle, &bomb);
  EXPECT_TRUE(mix.IsPrepared());
}

TEST_F(Specials, TheHigherPriorityLeadsAMixAndATieGoesToTheSecondChip) {
  MakeGrid(3, 1);
  Airplane& airplane = Place<Airplane>(0, 0);
  RiddleBomb& riddle = Place<RiddleBomb>(1, 0);
  Airplane& other = Place<Airplane>(2, 0);
  auto& mix = *Catalogue().Emit<MixableAChipMix>("MixableAChipMix");
  // The riddle bomb leads from either position. Two airplanes tie, so swapping them swaps the
  // leader as well.
  for (const auto& [first, second, leader] : {std::tuple<AChip*, AChip*, AChip*>{&airplane, &riddle, &riddle},
                                              {&riddle, &airplane, &riddle},
                                              {&airplane, &other, &other},
                                              {&other, &airplane, &airplane}}) {
    mix.Prepare(first, second);
    EXPECT_EQ(mix.Leader(), leader);
  }
  SimpleBomb& bomb = Place<SimpleBomb>(2, 0);
  // The mix was prepared by the loop above; mixing a chip with itself must leave it unprepared
  // instead of keeping the former pair.
  mix.Prepare(&bomb, &bomb);
  EXPECT_FALSE(mix.IsPrepared());
  EXPECT_EQ(TakeErrors().size(), 1U);
}

TEST_F(Specials, ACrossOfRocketsClaimsAStoneOnceAndStopsAtIt) {
  MakeGrid(9, 1);
  for (int x = 0; x < 9; ++x) {
    if (x != 7) Place<TestChip>(x, 0);
  }
  StoneChip& stone = Place<StoneChip>(7, 0);
  auto& mix = *Catalogue().Emit<CrossExplosionMix>("CrossMix");
  mix.Prepare(Vec2i(4, 0));
  // The check has a side effect: besides recording the stone as the right line's stopper, it marks
  // the stone as claimed.
  mix.CheckForStoppers();
  ASSERT_TRUE(stone.WillBeHitByRocket);
  EXPECT_EQ(mix.StoppersInfo().at(Side::Right).MainLineSlot.Get(), &At(7, 0));
  // A repeated check finds the stone already claimed, by this same mix, and empties the entry. It
  // is therefore not a query that can be called freely.
  mix.CheckForStoppers();
  EXPECT_EQ(mix.StoppersInfo().at(Side::Right).MainLineSlot.Get(), nullptr) << "a claimed stone stops no other line";
}

TEST_F(Specials, ACrossOfRocketsHitsOutwardAndNothingBeyondItsStone) {
  MakeGrid(9, 1);
  for (int x = 0; x < 7; ++x) Place<TestChip>(x, 0);
  Place<StoneChip>(7, 0);
  TestChip& behind = Place<TestChip>(8, 0);
  auto& mix = *Catalogue().Emit<CrossExplosionMix>("CrossMix");
  mix.Prepare(Vec2i(4, 0));
  // The test makes no call to CheckForStoppers, so the mix has to find the stone by itself. From x
  // = 4, distance 3 hits 7 and then 1; at distance 4 the right line is over and only 0 follows.
  mix.Activate();
  Wait(1);
  // Right is walked before Left at each distance; the right line ends on the stone.
  EXPECT_EQ(attacked, (std::vector<Vec2i>{{4, 0}, {5, 0}, {3, 0}, {6, 0}, {2, 0}, {7, 0}, {1, 0}, {0, 0}}));
  EXPECT_EQ(At(8, 0).Chip(), &behind) << "the chip behind the stone stays";
}

}  // namespace
}  // namespace ember
