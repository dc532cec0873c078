/// Sprites in the world, and the masks that cut them.
#pragma once

#include <optional>

#include "engine/graphics/drawable.h"
#include "engine/graphics/painter.h"

namespace ember {

enum class SpriteFit {
  /// At the sprite's own size.
  Natural,
  /// Stretched to `size`, apart from its borders.
  Sliced,
  /// Repeated over `size`.
  Tiled,
};

/// Draws a sprite with its pivot at the node. Without a sprite it draws nothing.
class SpriteRenderer final : public Drawable {
 public:
  SpriteRef sprite;
  Rgba color;
  bool flipX = false;
  bool flipY = false;
  SpriteFit fit = SpriteFit::Natural;
  /// In world units.
  Vec2 size{1, 1};
  BlendMode blend = BlendMode::Normal;
  bool isGrey = false;

  /// What it covers in its node's space.
  Rect LocalBounds() const;

  void Draw(Painter& painter) const override;
  std::optional<Rect> WorldBounds() const override;
  void Describe(Fields& fields) override;
};

/// The drawables of `layer` whose order is above `backOrder` and at most `frontOrder`. It stands outside `SpriteMask`
/// so that its default constructor, which depends on the default values, is known before `SpriteMask` is complete;
/// clang will not make an optional of it otherwise.
struct SpriteMaskRange {
  SortingLayer layer;
  int backOrder = 0;
  int frontOrder = 0;

  void Describe(Fields& fields);
};

/// The solid part of a sprite, as a mask for the drawables that ask for `masking`. Inside a sorting group it reaches
/// only that group's members.
class SpriteMask final : public PicturePart {
 public:
  using Range = SpriteMaskRange;

  SpriteMask() : PicturePart(Role::Mask) {}

  /// Without one, the mask is a rectangle of `size`.
  SpriteRef sprite;
  /// In world units; the sprite's own when it is not given.
  std::optional<Vec2> size;
  /// Narrows its reach.
  std::optional<Range> range;

  bool Reaches(const Drawable& drawable) const;
  Rect LocalBounds() const;
  void PaintShape(Painter& painter) const;

  void Describe(Fields& fields) override;
};

}  // namespace ember
