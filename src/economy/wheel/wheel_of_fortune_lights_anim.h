/// The bulbs round the wheel: every `timerMax` seconds each of `lights` goes on if it was off, and off if it was on.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"

namespace ember {

class WheelOfFortuneLightsAnim final : public Behaviour {
 public:
  std::vector<Ref<Node>> lights;
  float timerMax = 0.5f;
  float timer = 0;

  void Describe(Fields& fields) override;

 private:
  void OnUpdate() override;
};

}  // namespace ember
