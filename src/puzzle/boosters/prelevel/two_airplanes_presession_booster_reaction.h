/// The pre-level booster that doubles every airplane of the level: each one that goes off launches a second. It puts
/// nothing on the board; the first turn of every level decides the bonus, so that none carries over from an earlier
/// level, and once granted it holds to the level's end.
#pragma once

#include "puzzle/rules/pipeline/reaction.h"

namespace ember {

class TwoAirplanesPresessionBoosterReaction final : public Reaction {
 public:
  static constexpr int kPriority = 1000;

  explicit TwoAirplanesPresessionBoosterReaction(ember::Match3Root& match3Root) : Reaction(match3Root) {}

  int GetPriority() const override { return kPriority; }
  ReactionType GetReactionType() const override { return ReactionType::Presession; }
  Routine React(SlotManager& slotManager) override;

  /// The bonus was granted in this level.
  bool used = false;
};

}  // namespace ember
