/// After each turn, lets the waiting cells whose condition holds grow into the board together; the turn goes on once
/// they have grown, with the chips falling and matching over the bigger board.
#pragma once

#include "puzzle/rules/pipeline/reaction.h"

namespace ember {

class DynamiclyVisibleSlotReaction final : public Reaction {
 public:
  using Reaction::Reaction;

  int GetPriority() const override { return 10000; }
  ReactionType GetReactionType() const override { return ReactionType::Move; }
  Routine React(SlotManager& slotManager) override;
};

}  // namespace ember
