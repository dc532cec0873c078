/// On the root of a dough's template: the moment of its appear animation at which the new dough hides the chip it
/// takes, the chip goes.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class AChip;

class DoughAnimationEvents final : public Behaviour {
 public:
  /// The chip that the new dough takes; none once it is gone.
  Ref<AChip> KillTarget;

  /// Called by the appear animation; the value is not read. Kills the target, without destruction or count.
  void OnShowSprite(float v);

  void Describe(Fields& fields) override;
};

}  // namespace ember
