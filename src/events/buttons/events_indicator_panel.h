/// Gathers the indicators of the running live events, one above the other, each time it shows.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class EventsIndicatorPanel final : public Behaviour {
 public:
  /// The height between two indicators.
  float HdeltaInGroup = 0;

  void Describe(Fields& fields) override;

 private:
  void OnEnable() override;
};

}  // namespace ember
