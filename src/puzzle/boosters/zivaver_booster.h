/// Puts a cross bomb in the tapped cell's colour into that cell and sets it off at once. A bomb already in the cell
/// goes off first; a chip under a block survives, put back once the cross bomb is in place.
#pragma once

#include <vector>

#include "puzzle/boosters/a_multiple_use_booster.h"

namespace ember {

class ASlotContent;
class CrossBomb;

class ZivaverBooster final : public AMultipleUseBooster {
 public:
  static constexpr float kPollSeconds = 0.1f;

  Routine Logic() override;
  void ClickHandler(Slot& clickedSlot);
  /// The bookkeeping of one use.
  void SetWithBoosterAssistant();
  /// Places a bomb made from `bombReference` into `slot` and sets it off; it is born a step early, so that the blast
  /// it starts hits it. A chip under a block is put back.
  CrossBomb* CorrectlyCreateBomb(ASlotContent& bombReference, Slot& slot);

 private:
  bool HasTarget() const;

  Ref<Slot> _slot;
  std::vector<Ref<Slot>> _targets;
};

}  // namespace ember
