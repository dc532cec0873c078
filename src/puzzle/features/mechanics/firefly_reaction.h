/// After every turn each firefly that sits free on the board flies to a plain chip that sits free too, never two to
/// the same chip; the turn goes on once all have landed.
#pragma once

#include <vector>

#include "puzzle/rules/pipeline/reaction.h"

namespace ember {

class FireflyChip;
class SimpleChip;

class FireflyReaction final : public Reaction {
 public:
  using Reaction::Reaction;

  int GetPriority() const override { return 0; }
  ReactionType GetReactionType() const override { return ReactionType::Move; }
  Routine React(SlotManager& slotManager) override;

 private:
  std::vector<SimpleChip*> _possibleChips;
  std::vector<FireflyChip*> _fireflyChips;
};

}  // namespace ember
