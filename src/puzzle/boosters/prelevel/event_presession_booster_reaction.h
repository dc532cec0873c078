/// While a win series runs, the rewards of the grade that the player has reached are put on the board at the start of
/// each level, as special chips, and nothing is taken from the inventory. A riddle reward becomes a riddle bomb, a bomb
/// reward an area bomb and a rocket reward an airplane; other rewards place nothing. What finds no cell is dropped for
/// the level, and never more objects are placed than the board has cells.
#pragma once

#include <vector>

#include "economy/reward_type.h"
#include "puzzle/boosters/prelevel/a_placing_presession_booster_reaction.h"

namespace ember {

class EventPresessionBoosterReaction final : public APlacingPresessionBoosterReaction {
 public:
  explicit EventPresessionBoosterReaction(ember::Match3Root& match3Root);

  Routine React(SlotManager& slotManager) override;
  /// Makes the object of a reward in `targetSlot`; null for a reward that is no chip, or without its template.
  ASlotContent* CreateProperBooster(RewardType type, Slot& targetSlot);

  /// The rewards of the running win series, each as many times as it counts, at most `limit` in all.
  static std::vector<RewardType> CollectRewards(std::size_t limit);

  float _spawnDelay = 0.3f;
  /// Nothing has been placed in this level yet.
  bool isFirst = true;
};

}  // namespace ember
