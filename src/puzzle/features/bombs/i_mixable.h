/// A chip that brings its own logic for a combination with another special chip: when two chips are swapped together
/// and one of them answers this, the higher priority leads and runs the whole combined effect.
#pragma once

#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace ember {

class AChip;

class IMixable {
 public:
  virtual ~IMixable() = default;

  /// Set on the chip's template; the higher of two leads, and a tie goes to the chip at the swap's target.
  virtual int GetMixingLogicPriority() const = 0;
  /// The combined effect with `secondChip`, which may be null when the chip goes off alone.
  virtual Routine Mixing(Ref<AChip> secondChip) = 0;
};

}  // namespace ember
