/// An arrow of the tutorial that grows in, then breathes and bobs for as long as it shows.
#pragma once

#include <array>

#include "engine/animation/tweens/tween.h"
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
  void OnDisable() override;
  void Begin();

  bool _hasStarted = false;
  /// Where it bobs down from.
  float _restY = 0;
  /// The breathing and the bobbing, which never end by themselves.
  std::array<Tween, 3> _swings;
};

}  // namespace ember
