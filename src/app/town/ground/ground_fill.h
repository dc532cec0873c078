/// Fills the `GroundShape` of its node with a repeating picture. All fills of one picture line up, so roads join
/// without a seam. Edges are hard: cover them with a `GroundBand`.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/graphics/drawable.h"
#include "engine/graphics/painter.h"

namespace ember {

class GroundShape;

class GroundFill final : public Drawable {
 public:
  SpriteRef sprite;
  Rgba color;
  /// A second tint, which comes in broad patches and hides the repetition.
  Rgba shade;
  /// If there are any, `shade` comes instead with the distance from these, and is full so many cells away.
  std::vector<Ref<GroundShape>> shores;
  float shadeDistance = 1;
  /// Shapes that are left out, because something else covers them.
  std::vector<Ref<GroundShape>> holes;
  /// Repeats of the picture a second.
  Vec2 drift{0, 0};

  void Draw(Painter& painter) const override;
  void Describe(Fields& fields) override;

 private:
  /// The part of the fill inside one rectangle of a grid, so that what is off the screen costs next to nothing: its
  /// quads' corners among `_corners`.
  struct Cell {
    Rect area;
    std::uint32_t firstCorner = 0;
    std::uint32_t cornerCount = 0;
  };

  /// Cuts the shape into cells, when it is first drawn: a town that is loaded behind another screen does not wait
  /// for that.
  void LayOut() const;
  /// `shoreDistance` is over the ground to the nearest shore, at most `shadeDistance`; none without shores.
  Rgba TintAt(Vec2 world, std::optional<float> shoreDistance) const;

  mutable std::vector<Cell> _cells;
  mutable std::vector<PaintVertex> _corners;
  /// Of each row of cells, upwards, the top and the first of its cells; a last entry ends the cells.
  mutable std::vector<float> _rowTops;
  mutable std::vector<std::uint32_t> _rowStarts;
  mutable bool _isLaidOut = false;
};

}  // namespace ember
