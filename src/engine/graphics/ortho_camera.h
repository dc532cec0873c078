/// Shows the world around its node on the whole screen, upright and without perspective. z only sorts: nothing is too
/// near or too far.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"

namespace ember {

class OrthoCamera final : public Behaviour {
 public:
  /// The running camera whose node is tagged "MainCamera", or null.
  static OrthoCamera* Main();
  /// The running cameras, in the order in which they draw.
  static std::vector<OrthoCamera*> All();

  /// Half the height of what it sees, in world units.
  float size = 5;
  /// A camera draws over those with a smaller depth.
  float depth = 0;
  /// The node layers that it sees; with none, all but `hiddenLayers`.
  std::vector<std::string> layers;
  std::vector<std::string> hiddenLayers;
  /// Whether it starts from `background`, or from what the cameras before it drew.
  bool clears = true;
  Rgba background{0, 0, 0, 1};
  /// Draws nothing on the screen, only for a `LightPass`.
  bool isOffscreen = false;
  /// Where the camera is about to fly to, in a straight line and at its zoom: the next picture brings in ahead the
  /// pages of what the flight will show, and clears it. Not stored.
  std::optional<Vec2> destinationAhead;

  bool Sees(std::string_view layer) const;

  /// The part of the world that is on the screen.
  Rect View() const;
  float PixelsPerUnit() const;
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  /// From the world to the screen's pixels.
  Mat4 ViewMatrix() const;

  void Describe(Fields& fields) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// Beside a camera: multiplies all that is drawn up to and by that camera with the picture of an offscreen one. Where
/// that picture's alpha is 1 nothing changes, where it is 0 the screen is tinted `darkness`, and its colours add light.
/// The alpha is the source's background all over; an additive shape adds light, and a plain dark one takes away the
/// light that was drawn under it, as something that stands in front of a lamp does.
class LightPass : public Behaviour {
 public:
  Ref<OrthoCamera> source;
  Rgba darkness{0.1f, 0.14f, 0.36f, 1};
  /// From 0 for no effect to 1.
  float strength = 1;

  void Describe(Fields& fields) override;
};

}  // namespace ember
