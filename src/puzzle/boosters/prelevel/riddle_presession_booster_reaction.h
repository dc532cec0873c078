/// The pre-level booster that flies one riddle bomb onto a plain chip. Without a free cell it waits for a later turn;
/// it is spent when its bomb has a cell and a template to be made from.
#pragma once

#include "puzzle/boosters/prelevel/a_placing_presession_booster_reaction.h"

namespace ember {

class RiddlePresessionBoosterReaction final : public APlacingPresessionBoosterReaction {
 public:
  static constexpr const char* kRiddleBomb = "RiddleBomb";

  explicit RiddlePresessionBoosterReaction(ember::Match3Root& match3Root);

  Routine React(SlotManager& slotManager) override;
};

}  // namespace ember
