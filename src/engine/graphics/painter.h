/// What a drawable draws with. Later shapes cover earlier ones, triangles have no back, colours have straight alpha,
/// and whatever is off the screen is dropped.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/graphics/sprite_ref.h"
#include "platform/renderer.h"

namespace ember {

class Batcher;
class DynamicTexture;

enum class BlendMode { Normal, Additive };

/// On which side of a mask things show.
enum class MaskSide { Inside, Outside };

struct PaintVertex {
  Vec2 position{0, 0};
  Vec2 uv{0, 0};
  Rgba color;
};

/// What fills a shape, and so what its `uv` means.
struct Brush {
  /// `uv` goes from (0, 0) at the sprite's lower left to (1, 1) at its upper right, and the sprite repeats beyond.
  SpriteRef sprite;
  /// In place of a sprite: `uv` goes from (0, 0) at the start of the first row to (1, 1). With neither, plain colour.
  const DynamicTexture* texture = nullptr;
  BlendMode blend = BlendMode::Normal;
  bool isGrey = false;
  /// The shape is one piece of something large, and is drawn in the same way as the other pieces however small it is.
  bool isLargeSurface = false;
};

class Painter final {
 public:
  /// `view` leads from the world to the screen's pixels.
  Painter(Batcher& batcher, Renderer& renderer, const Mat4& view);

  /// From the coordinates of the shapes that follow to the world. `Draw` starts with its node's world matrix.
  void SetTransform(const Mat4& toWorld);
  /// Where a point lands on the screen.
  Vec2 ToScreen(Vec2 point) const { return _origin + _xAxis * point.x + _yAxis * point.y; }
  /// How many pixels of the screen a unit covers, along the longer axis.
  float PixelsPerUnit() const;
  /// False when nothing inside `area` could show.
  bool IsVisible(const Rect& area) const;
  /// An upright box in the coordinates of the shapes, with room to spare, outside which nothing is visible: for a
  /// drawable of many pieces to pass over most of them without asking of each. None when the transform turns the
  /// shapes.
  std::optional<Rect> VisibleReach() const;

  /// Stretches the whole sprite or texture over `area`. A `max` below `min` mirrors it.
  void Fill(const Brush& brush, const Rect& area, Rgba color = {});
  /// As `Fill`, but the sprite's borders keep their width: `borderScale` units for each of its layout pixels, or less
  /// where they would not fit.
  void FillSliced(const Brush& brush, const Rect& area, float borderScale, Rgba color = {});
  /// Repeats the sprite from the lower left corner of `area`.
  void FillTiled(const Brush& brush, const Rect& area, Vec2 tileSize, Rgba color = {});
  /// Every four vertices are the corners of a quad, in order around it.
  void Quads(const Brush& brush, std::span<const PaintVertex> corners);
  /// Every three indices are a triangle.
  void Triangles(const Brush& brush, std::span<const PaintVertex> vertices, std::span<const std::uint32_t> indices);

  /// Paints nothing from now on, but brings in ahead the pages of the sprites that would show within `area`, a part of
  /// the screen's plane that reaches beyond the screen, at the size that they would be drawn at there: for what a
  /// moving camera is about to show, or for what is about to grow on the screen, as `foresight` tells.
  void ForeseeWithin(const Rect& area, Foresight foresight = Foresight::OnTheWay) {
    _foreseenArea = area;
    _foresight = foresight;
  }

  /// Until the matching `PopClip`, nothing shows outside the upright box around `area`. Clips nest.
  void PushClip(const Rect& area);
  void PopClip();

  /// Until the matching `PopMask`, things show only on one side of the solid part of what `paintShape` paints. The
  /// shape itself does not show. Masks nest eight deep.
  void PushMask(const std::function<void()>& paintShape, MaskSide side = MaskSide::Inside);
  void PopMask();

  /// Pops every clip and mask, after an error has left some open.
  void PopAll();

  /// Multiplies the whole screen by the spare layer; see `Shading::Light`. Where the layer holds only `background`,
  /// which is all but `lit`, that need not be read when it is grey.
  void ApplyLight(Rgba darkness, float strength, Rgba background, std::span<const Rect> lit,
                  std::span<const Rect> unlit);

 private:
  struct Mask {
    MaskSide side = MaskSide::Inside;
    /// Of its shape, on the screen.
    std::optional<Rect> bounds;
  };

  Rect ScreenBounds(const Rect& area) const;
  Rect VisibleArea() const;
  DrawState StateFor(Shading shading, TextureId texture) const;
  /// A convex polygon with `uv` as the brush has it.
  void Polygon(const Brush& brush, std::span<const PaintVertex> corners);
  void RepeatedPolygon(const Brush& brush, std::span<const PaintVertex> corners, const Rect& uvBounds);
  /// A convex polygon whose `uv` stays where the brush has texels; `isMiddle` when it is the middle of a sliced sprite.
  void Emit(const Brush& brush, std::span<const PaintVertex> corners, bool isMiddle = false);
  /// Points the texture coordinates at the copy of the page that each triangle is drawn small enough for.
  void EmitReduced(Shading shading, const SpriteFacts& sprite, std::span<const PaintVertex> corners,
                   std::span<ScreenVertex> vertices, const Rect& bounds);
  /// Brings in what `EmitReduced` would draw from, for a sprite that is about to show as it is drawn now.
  void ForeseeReduced(const SpriteFacts& sprite, std::span<const PaintVertex> corners,
                      std::span<ScreenVertex> vertices);
  void EmitScreenRect(const DrawState& state, const Rect& area, std::array<std::uint8_t, 4> color,
                      const Rect& uv = {{0, 0}, {1, 1}});

  Batcher& _batcher;
  Renderer& _renderer;
  Mat4 _view;
  Vec2 _origin{0, 0};
  Vec2 _xAxis{1, 0};
  Vec2 _yAxis{0, 1};
  std::vector<Rect> _clips;
  std::vector<Mask> _masks;
  bool _isPaintingMask = false;
  std::optional<Rect> _foreseenArea;
  Foresight _foresight = Foresight::OnTheWay;
};

}  // namespace ember
