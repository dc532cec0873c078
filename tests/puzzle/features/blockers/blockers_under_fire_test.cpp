// Every bomb, mix and booster of the game goes off among the blockers of one small board: the board settles each
// time, and no goal counts a piece twice.
#include <gtest/gtest.h>

#include "puzzle/board/contents/stone_chip.h"
#include "puzzle/board/project.h"
#include "puzzle/features/blockers/basket.h"
#include "puzzle/features/blockers/item_flying_to_goal.h"
#include "puzzle/features/goals/basket_goal.h"
#include "puzzle/features/goals/magic_hat_goal.h"
#include "support/game/board_under_fire.h"

namespace ember {
namespace {

/// A basket, a magic hat, a curtain, glass, stones and a penguin around the cell (3, 2), where each weapon is set
/// off by a swap with the cell below it.
std::string BoardOfBlockers() {
  // The strings run from the top row, so the fifth one is y = 2 and the cell (3, 2) is the plain
  // `c` between the glass and the animal `A`. Keep it and the `c` below it free of blockers, since
  // the swap that sets a weapon off runs between them. The stones `S` and `s` make the 2 that the
  // stone goal asks for, a number that ExpectEachPieceCountedOnce repeats.
  return SmallBoardLevel(
      {"fffffff", "cB_cccc", "c__Hccc", "cc2Tccc", "c11cAcS", "c1scccc", "ccccccc"},
      R"("B": [{"name": "Basket", "type": "Block"}],
         "H": [{"name": "MagicHat", "type": "Block"}],
         "T": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]},
               {"name": "Curtain", "type": "Cover", "parameters": [{"name": "xsize", "Float": 3}, {"name": "ysize", "Float": 1}]}],
         "1": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]},
               {"name": "Glass", "type": "Modifier", "parameters": [{"name": "layer", "Float": 1}]}],
         "2": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]},
               {"name": "Glass", "type": "Modifier", "parameters": [{"name": "layer", "Float": 2}]}],
         "A": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]},
               {"name": "BlockingAnimalBlock", "type": "Block"}],
         "S": [{"name": "StoneChip", "parameters": [{"name": "layer", "Float": 2}]}],
         "s": [{"name": "StoneChip", "parameters": [{"name": "layer", "Float": 1}]}],
         "c": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]}],
         "f": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]},
               {"name": "SlotGenerator", "type": "Modifier"}])",
      {.goals = R"([{"prefab": "puzzle/features/goals/basket_goal", "parameters": [{"name": "count", "Float": 4}]},
          {"prefab": "puzzle/features/goals/magic_hat_goal", "parameters": [{"name": "count", "Float": 3}]},
          {"prefab": "puzzle/features/goals/glass_goal"}, {"prefab": "puzzle/features/goals/curtain_goal"},
          {"prefab": "puzzle/features/goals/stone_goal", "parameters": [{"name": "count", "Float": 2}]},
          {"prefab": "puzzle/features/goals/animal_goal"}])",
       .extensions = R"([{"prefab": "puzzle/features/blockers/curtain_extension"},
                         {"prefab": "puzzle/features/blockers/blocking_animal_extension"}])",
       .moves = 50});
}

// Keeps a tally of its own beside the goals': nails as they are sent off, stones as they stood at
// the start. The tests hand ExpectEachPieceCountedOnce to the base class as a callback, and
// Restarted resets the tally so that each start is compared with its own numbers.
class BlockersUnderFire : public BoardUnderFire {
 public:
  BlockersUnderFire() : BoardUnderFire(BoardOfBlockers(), {3, 2}) {}

  /// What each goal has counted matches what went.
  void ExpectEachPieceCountedOnce() {
    if (!IsGoingOn()) return;
    const BasketGoal& baskets = Goal<BasketGoal>();
    // A nail counted twice would put NailsLeft one below this difference, and a nail missed would
    // put it one above.
    EXPECT_EQ(baskets.NailsLeft(), baskets.NailsInAll() - nailsSent) << "nails";
    EXPECT_EQ(baskets.Count(), Live<Basket>()) << "baskets";
    const MagicHatGoal& hats = Goal<MagicHatGoal>();
    EXPECT_GE(hats.CandiesLeft(), 0) << "candies";
    for (const Ref<ALevelGoal>& goal : Session().Goals()) {
      // Baskets were compared above. Of the other collection goals, this comparison fits those
      // that ask for all their targets, because their count has to equal the pieces still there.
      const auto* contents = goal.As<CollectionGoal>();
      if (!contents || !contents->toDestroyAllTargets || dynamic_cast<const BasketGoal*>(contents)) continue;
      // Pieces on their way out or back in the pool are not live, so the goal must have dropped
      // them already. With four pieces laid and one gone this gives 3, where a goal that took the
      // loss twice would show 2.
      const int live = Registry().Count<ASlotContent>(
          [](const ASlotContent& content) { return !content.IsDestroying() && !content.FreeInPool; },
          &contents->target.Root());
      EXPECT_EQ(contents->Count(), live) << contents->GetNode().name;
    }
    const int stonesGone = stonesAtStart - Live<StoneChip>();
    for (const Ref<ALevelGoal>& goal : Session().Goals()) {
      if (goal->GetNode().name != "StoneGoal") continue;
      // The goal asks for 2 stones and stops at zero: one stone gone leaves 1, both gone leave 0.
      EXPECT_EQ(goal.As<CollectionGoal>()->Count(), std::max(0, 2 - stonesGone)) << "stones";
    }
  }

  int nailsSent = 0;
  int stonesAtStart = 0;

 private:
  void Restarted() override {
    nailsSent = 0;
    // Counted afresh for each start: the listener goes with the scene's hub.
    Project::ItemFlyToTarget->Add(&_listening, [this](ALiveContent& item) {
      if (dynamic_cast<Nail*>(&item)) ++nailsSent;
    });
    stonesAtStart = Live<StoneChip>();
  }

  // Declared after the counters, so it is destroyed before them and the listener that writes to
  // them does not outlive them.
  Lifetime _listening;
};

TEST_F(BlockersUnderFire, EachSpecialChipSwappedAwayAmongThem) {
  EachSpecialChip([this] { ExpectEachPieceCountedOnce(); });
}

TEST_F(BlockersUnderFire, EachMixOfTwoSpecialChipsAmongThem) {
  EachMixOfTwo([this] { ExpectEachPieceCountedOnce(); });
}

TEST_F(BlockersUnderFire, EachBoosterAmongThem) {
  EachBooster([this] { ExpectEachPieceCountedOnce(); });
}

TEST_F(BlockersUnderFire, EachCharactersChargeAmongThem) {
  EachCharacterBooster([this] { ExpectEachPieceCountedOnce(); });
}

}  // namespace
}  // namespace ember
