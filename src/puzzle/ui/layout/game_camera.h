/// The puzzle scene's camera, for whoever turns touches into board positions or places effects on the screen.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class OrthoCamera;

class GameCamera final : public Behaviour {
 public:
  /// Its own node's camera unless the template names another.
  Ref<OrthoCamera> Camera;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
};

}  // namespace ember
