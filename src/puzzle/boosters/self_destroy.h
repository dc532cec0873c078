/// Removes its own object a while after it starts: for one-shot effects that nobody takes back.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class SelfDestroy final : public Behaviour {
 public:
  /// Seconds between the start and the end of the object.
  float Time = 0;

  void Describe(Fields& fields) override;

 private:
  void OnStart() override;
};

}  // namespace ember
