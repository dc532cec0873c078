/// Strips that run round the `GroundShape` of their node, with a picture that repeats along them a whole number of
/// times.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/graphics/drawable.h"
#include "engine/graphics/painter.h"

namespace ember {

class GroundStrip : public Drawable {
 public:
  SpriteRef sprite;
  Rgba color;
  /// About how many cells one repeat covers.
  float length = 4;

  void Describe(Fields& fields) override;

 protected:
  /// A point of the outline, in the world.
  struct Rib {
    Vec2 top;
    /// Below the top, by the point's depth.
    Vec2 foot;
    /// One cell outwards.
    Vec2 outward;
    /// Repeats so far.
    float along;
  };

  /// The first comes again at the end.
  std::vector<Rib> _ribs;

  /// Of each stretch of `kQuadsPerStretch` quads along the strip, a box round every point `top` or `foot` (as asked)
  /// plus `outward` times any of `shares` of its ribs: a strip mostly off the screen passes over most of its quads.
  std::vector<Rect> StretchBounds(std::span<const float> shares, bool withTop, bool withFoot) const;
  /// Calls `paint` with the rib that each quad starts from, in order, but for the stretches whose bounds lie outside
  /// `reach`, and with whether the quad starts a stretch.
  template <class PaintQuad>
  void ForQuadsWithin(const std::optional<Rect>& reach, std::span<const Rect> stretches, PaintQuad paint) const;

 private:
  void OnCreate() final;
};

/// Lies flat: a kerb, a fringe of grass, surf. The picture's lower edge is the outer one.
class GroundBand final : public GroundStrip {
 public:
  /// Of its two edges from the outline, in cells; outwards is positive.
  float inner = 0;
  float outer = 1;
  /// Lies at the foot of the shape's wall instead of at its top.
  bool isAtFoot = false;
  /// By how many cells it washes in and out.
  float swell = 0;
  float swellSeconds = 5;

  void Draw(Painter& painter) const override;
  void Describe(Fields& fields) override;

 private:
  float SwellAt(const Rib& rib) const;

  /// Of the stretches, with the fields that they were worked out from.
  mutable std::vector<Rect> _stretches;
  mutable std::array<float, 4> _stretchesFor{};
};

/// Hangs from the outline to the depth of its points, where it faces the viewer: a cliff, a quay.
class GroundWall final : public GroundStrip {
 public:
  /// The tint of the side that faces away from the light.
  Rgba shade;

  void Draw(Painter& painter) const override;
  void Describe(Fields& fields) override;

 private:
  mutable std::vector<Rect> _stretches;
};

}  // namespace ember
