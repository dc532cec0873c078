/// Moves the cells of the board's slot-transformation rules. After each turn, every rule whose move is due at the
/// number of moves made slides the cell at its position to the move's position, at half a cell a second; the moves of
/// one turn are expected to form closed loops, so that every position left is filled. A generator that may not be
/// moved stays where it was and ends up on the cell that moved in under it. Walls on a moving cell travel with it.
///
/// It exists only on boards with such rules. The rules are collected once, from the board as it was built.
#pragma once

#include <utility>
#include <vector>

#include "engine/animation/tweens/tween.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "puzzle/features/mechanics/slot_transformation_description.h"
#include "puzzle/rules/pipeline/reaction.h"

namespace ember {

class BaseGenerator;

class SlotTransformationReaction final : public Reaction {
 public:
  /// World units a second.
  static constexpr float kSlideSpeed = 0.5f;

  using Reaction::Reaction;

  int GetPriority() const override { return 10000; }
  ReactionType GetReactionType() const override { return ReactionType::Match; }
  bool IsSuitable() const override;
  Routine React(SlotManager& slotManager) override;

  void FindSlotTransformations() const;
  /// Whether the cells that move leave every place they leave to another of them, and no two reach one place.
  static bool ClosesItsLoops(const std::vector<std::pair<Slot*, Vec2i>>& moves);
  void PlaceGeneratorsOnPositions(SlotManager& slotManager);

 private:
  void Slide(SlotManager& slotManager, Slot& slot, Vec2i nextSlot);
  void RefreshWalls(SlotManager& slotManager);

  mutable std::vector<SlotTransformationDescription> _cache;
  mutable bool _cached = false;
  std::vector<Slot*> _movedSlots;
  std::vector<std::pair<Ref<BaseGenerator>, Vec2i>> _staticGeneratorsPositions;
  std::vector<Tween> _slides;
};

}  // namespace ember
