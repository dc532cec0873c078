/// After every turn, dough takes one chip that lies straight beside a dough cell or a pot: a plain chip if any can be
/// taken, else an airplane, a line bomb, an area bomb or a colour bomb, in that order, drawn at random. A chip beside
/// two sources is twice as likely to go. A turn in which dough was cleared, or a chip was matched beside a pot, passes
/// without a spread. Walls hold dough back, and so do the cells that hold a block or a cover, and a chip whose colour
/// no longer falls while a goal still wants it.
#pragma once

#include <vector>

#include "puzzle/board/grid/side.h"
#include "puzzle/rules/pipeline/reaction.h"

namespace ember {

class Slot;

class DoughReaction final : public Reaction {
 public:
  explicit DoughReaction(ember::Match3Root& match3Root);

  int GetPriority() const override { return 0; }
  ReactionType GetReactionType() const override { return ReactionType::Move; }
  Routine React(SlotManager& slotManager) override;

  /// The cell holds a plain chip of a colour that no longer falls and that a goal of the level still collects.
  bool HasChipInGoalButNotInDrop(const Slot& slot) const;
  /// Turns one cell of the list, drawn at random, into dough; nothing for an empty list.
  void RandomSpawnDough(const std::vector<Slot*>& possibleTargets);
  /// Hands the number of dough cells on the whole board to the level's dough goal.
  void CorrectCountGoalDoughs();
  /// The cells that the last spread could take, each as often as a source lies beside it.
  const std::vector<Slot*>& PossibleTargets() const { return _possibleTargets; }

 private:
  void CollectSources(SlotManager& slotManager);
  void CollectTargets();
  bool CanTake(const Slot& source, Side side, const Slot* neighbour) const;
  /// The candidates of the first kind of `_prioritizedTypes` that any of them holds.
  std::vector<Slot*> PreferredTargets() const;

  std::vector<Slot*> _doughSlots;
  std::vector<Slot*> _possibleTargets;
  /// Tells whether a chip is of a kind that dough takes, best first.
  std::vector<bool (*)(const ASlotContent*)> _prioritizedTypes;
};

}  // namespace ember
