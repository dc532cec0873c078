/// Bands that are drawn along a row of points: a line through given ones, and a trail behind a moving node.
#pragma once

#include <vector>

#include "engine/animation/key_curve.h"
#include "engine/animation/particles/color_ramp.h"
#include "engine/graphics/drawable.h"
#include "engine/graphics/painter.h"

namespace ember {

/// Widths, colours and the sprite's x run along it by distance: from a line's first point, and from a trail's node.
class Ribbon : public Drawable {
 public:
  /// Without one, plain colour.
  SpriteRef sprite;
  BlendMode blend = BlendMode::Normal;
  /// In the node's units.
  float width = 0.1f;
  KeyCurve widthAlong = KeyCurve::Constant(1);
  ColorRamp colors;

  void Describe(Fields& fields) override;

 protected:
  void PaintThrough(Painter& painter, std::vector<Vec2> points, float widthScale) const;
};

class LineRibbon final : public Ribbon {
 public:
  /// In the node's space.
  std::vector<Vec2> points;

  void Draw(Painter& painter) const override { PaintThrough(painter, points, 1); }
  void Describe(Fields& fields) override;
};

/// Disabling it clears it.
class TrailRibbon final : public Ribbon {
 public:
  /// For how many seconds a place stays a part of it.
  float time = 0.3f;

  void Clear() { _marks.clear(); }

  void Draw(Painter& painter) const override;
  void Describe(Fields& fields) override;

 private:
  struct Mark {
    Vec2 place;
    double time;
  };

  void OnDisable() override { Clear(); }
  void OnLateUpdate() override;

  /// In the world, oldest first.
  std::vector<Mark> _marks;
};

}  // namespace ember
