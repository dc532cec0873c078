/// Applies the rule of several guarded video buttons once a tick, in the order listed, for a screen that keeps them
/// in one place.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"

namespace ember {

class BlockAdButton;

class BlockButtonUpdater final : public Behaviour {
 public:
  std::vector<Ref<BlockAdButton>> Buttons;

  void Describe(Fields& fields) override;

 private:
  void OnUpdate() override;
};

}  // namespace ember
