/// An arrow of the tutorial that grows in, then breathes and bobs for as long as it shows.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class TutorialArrowIdle final : public Behaviour {
 public:
  float scale = 1;
  /// Seconds of each swing.
  float time = 0.7f;

  void Describe(Fields& fields) override;

 private:
  void OnStart() override;
  void OnEnable() override;
  void Begin();

  bool _hasStarted = false;
  /// Where it bobs down from.
  float _restY = 0;
};

}  // namespace ember
