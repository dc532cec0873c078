/// The puzzle scene's camera, for whoever turns touches into board positions or places effects on the screen.
///
/// It shows the world at its size on a screen of the layout's shape or wider. On a narrower screen, down to 4:3, it
/// shows more height instead of cutting the sides, as the interface does, so that the board stays between the
/// display's columns; the backdrop grows with it and still fills the screen.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class OrthoCamera;

class GameCamera final : public Behaviour {
 public:
  /// The width of the layout as a share of its height.
  static constexpr float kLayoutAspect = 16.0f / 9.0f;

  /// Its own node's camera unless the template names another.
  Ref<OrthoCamera> Camera;
  /// What stands behind the board and fills the screen.
  Ref<Node> Backdrop;

  /// Fits the view to the screen's present shape, when that changed.
  void Fit();

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnStart() override { Fit(); }
  void OnLateUpdate() override { Fit(); }

  /// The camera's and the backdrop's own sizes, for a screen of the layout's shape.
  float _layoutSize = 0;
  Vec3 _backdropScale{1, 1, 1};
  /// The screen's size when it was fitted last.
  Vec2i _fittedTo{0, 0};
};

}  // namespace ember
