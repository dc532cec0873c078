/// A magic hat: a block that never breaks. Each hit (a chip matched beside it, once a move; a riddle beside it; a
/// bomb on its cell) sends its candy to the magic hat goal, for as long as the level lasts, and bobs the hat until
/// that goal is met.
#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/hit_behaviours.h"

namespace ember {

class ALevelGoal;
class ItemFlyingToGoal;

class MagicHat final : public ABlock {
 public:
  /// The candy shown flying on each hit; the goal flies a copy of it.
  Ref<ItemFlyingToGoal> _candy;
  /// The magic hat goal has been met.
  bool completed = false;

  bool CanItContainChip() const override { return false; }
  /// Raises the candy's flight and answers 1; the hat itself takes no damage.
  int Hit(HitReason reason, bool ignoreLayers) override;

  void Initialize() override;
  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  void OnGoalCompleted(ALevelGoal& goal);

  std::unique_ptr<HitOnNearMatchBehaviour> _nearMatchbeh;
  std::unique_ptr<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
};

}  // namespace ember
