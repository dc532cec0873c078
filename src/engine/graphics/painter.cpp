#include "engine/graphics/painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/error.h"
#include "engine/core/run_local.h"
#include "engine/graphics/atlas.h"
#include "engine/graphics/batcher.h"

namespace ember {
namespace {

constexpr std::size_t kMaxMasks = 8;
/// A quad that is cut by the four sides of a box has eight corners; the rest is room for rounding.
constexpr std::size_t kMaxCorners = 12;
constexpr float kMaxRepeats = 16384;
/// Below this many pixels, drawing without blending saves less than the extra draw call costs.
constexpr float kLeastOpaqueArea = 128 * 128;
/// How far `uv` may pass the edge of a sprite, by rounding, without starting another repeat.
constexpr float kUvTolerance = 1e-4f;
constexpr Rect kWhole{{0, 0}, {1, 1}};
/// The share of its coordinates by which `VisibleReach` is widened on each side.
constexpr float kReachMargin = 1.0f / 64;

using Bytes = std::array<std::uint8_t, 4>;

/// Room for values that are each written before they are read. An array of vertices would be filled with their
/// defaults first, which costs more than the rest of the work on the few corners of most polygons.
template <class T, std::size_t N>
union Unset {
  Unset() {}
  std::array<T, N> items;
};

/// Rounds half away from zero, as `lround` does, but without a call for each channel of each corner. Taking its whole
/// part from a float below 256 leaves the fraction exact, so the halves are told as `lround` tells them.
std::uint8_t ToByte(float share) {
  if (!(share > 0)) return 0;
  const float scaled = std::min(share, 1.0f) * 255;
  const int whole = static_cast<int>(scaled);
  return static_cast<std::uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

Bytes Premultiplied(const Rgba& color, BlendMode blend) {
  const float alpha = Clamp01(color.a);
  return {ToByte(color.r * alpha), ToByte(color.g * alpha), ToByte(color.b * alpha),
          ToByte(blend == BlendMode::Additive ? 0 : alpha)};
}

/// The colour that a texel of `texel` tinted by `tint` comes to, both premultiplied, rounded to the nearest byte (a
/// product of two bytes over 255 never lies halfway). The driver rounds its own product of the two, which can come out
/// a level apart where that lies near a half.
Bytes Tinted(Bytes texel, Bytes tint) {
  Bytes product;
  for (std::size_t channel = 0; channel < product.size(); ++channel) {
    product[channel] = static_cast<std::uint8_t>((texel[channel] * tint[channel] + 127) / 255);
  }
  return product;
}

/// The one colour of a sprite, or of the middle of a sliced one, when it can be drawn as plain colour: the same pixels
/// at full tint, and at most a level apart under other tints (see `Tinted`). A page with smaller copies blends a
/// sprite's edges with what lies beside it there.
std::optional<Bytes> PlainColourOf(const SpriteFacts& sprite, bool isMiddle) {
  const std::optional<Bytes>& colour = isMiddle && sprite.middleColour ? sprite.middleColour : sprite.colour;
  return colour && !sprite.page->HasReducedCopies() ? colour : std::nullopt;
}

Rect Including(const Rect& rect, Vec2 point) { return {glm::min(rect.min, point), glm::max(rect.max, point)}; }

Rect Intersection(const Rect& a, const Rect& b) {
  const Vec2 min = glm::max(a.min, b.min);
  return {min, glm::max(min, glm::min(a.max, b.max))};
}

bool IsEmpty(const Rect& rect) { return !(rect.min.x < rect.max.x && rect.min.y < rect.max.y); }

std::array<PaintVertex, 4> CornersOf(const Rect& area, const Rect& uv, const Rgba& color) {
  return {{{area.min, uv.min, color},
           {{area.max.x, area.min.y}, {uv.max.x, uv.min.y}, color},
           {area.max, uv.max, color},
           {{area.min.x, area.max.y}, {uv.min.x, uv.max.y}, color}}};
}

/// A convex polygon that can be cut down by its texture coordinates. It holds two sets of corners: each cut reads one
/// and writes the other, so that nothing is copied.
class Outline final {
 public:
  Outline(std::span<const PaintVertex> corners, Vec2 uvShift) {
    for (const PaintVertex& corner : corners) Append({corner.position, corner.uv + uvShift, corner.color});
  }

  std::span<const PaintVertex> Corners() const { return std::span(_corners[_current].items).first(_count); }

  void CutTo(const Rect& uv) {
    for (int axis = 0; axis < 2; ++axis) {
      Cut(axis, uv.min[axis], 1);
      Cut(axis, uv.max[axis], -1);
    }
  }

 private:
  void Append(const PaintVertex& corner) {
    if (_count < kMaxCorners) _corners[_current].items[_count++] = corner;
  }

  void Cut(int axis, float limit, float keptSide) {
    // Most cuts of a repeated sprite's pieces miss them: the outline stays as it is.
    const auto whole = Corners();
    if (std::ranges::all_of(whole,
                            [&](const PaintVertex& corner) { return (corner.uv[axis] - limit) * keptSide >= 0; })) {
      return;
    }
    _current = 1 - _current;
    _count = 0;
    for (std::size_t index = 0; index < whole.size(); ++index) {
      const PaintVertex& from = whole[index];
      const PaintVertex& to = whole[(index + 1) % whole.size()];
      const float fromDepth = (from.uv[axis] - limit) * keptSide;
      const float toDepth = (to.uv[axis] - limit) * keptSide;
      if (fromDepth >= 0) Append(from);
      if (fromDepth * toDepth < 0) {
        const float t = fromDepth / (fromDepth - toDepth);
        Append({Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t), Lerp(from.color, to.color, t)});
      }
    }
  }

  std::array<Unset<PaintVertex, kMaxCorners>, 2> _corners;
  std::size_t _current = 0;
  std::size_t _count = 0;
};

/// A texture, or a copy, stays in use until this many of its texels fall on one pixel: until it is drawn at almost half
/// its size, which is sharper than at once and still smooth.
constexpr float kTexelsPerPixelToHalve = 1.9f;

/// Twice the area of the triangle, signed by its turn.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// Which copy of its page a triangle samples, from how many texels one step along the screen passes, as a GPU works it
/// out for each pixel. A flat triangle has the same all over. `alongA` and `alongB` are its sides from `origin` on the
/// screen.
std::uint8_t ReductionFor(const ScreenVertex& origin, const ScreenVertex& a, const ScreenVertex& b, Vec2 alongA,
                          Vec2 alongB, Vec2 pageSize) {
  const float cross = Cross(alongA, alongB);
  if (cross == 0) return 0;
  const Vec2 texelsA = (a.uv - origin.uv) * pageSize;
  const Vec2 texelsB = (b.uv - origin.uv) * pageSize;
  // The texels passed by one pixel to the right, and by one pixel up.
  const Vec2 perX = (texelsA * alongB.y - texelsB * alongA.y) / cross;
  const Vec2 perY = (texelsB * alongA.x - texelsA * alongB.x) / cross;
  float texelsPerPixel = std::max(glm::length(perX), glm::length(perY));
  std::uint8_t reduction = 0;
  for (; reduction < kMostReductions && texelsPerPixel > kTexelsPerPixelToHalve; ++reduction) texelsPerPixel /= 2;
  return reduction;
}

/// The four lines that cut one axis into a border, the middle and a border.
std::array<float, 4> Slices(float from, float to, float firstBorder, float lastBorder) {
  const float borders = firstBorder + lastBorder;
  const float scale = std::copysign(borders > std::abs(to - from) ? (to - from) / borders : 1, to - from);
  return {from, from + firstBorder * scale, to - lastBorder * scale, to};
}

}  // namespace

Painter::Painter(Batcher& batcher, Renderer& renderer, const Mat4& view)
    : _batcher(batcher), _renderer(renderer), _view(view) {
  SetTransform(Mat4(1));
}

void Painter::SetTransform(const Mat4& toWorld) {
  _xAxis = Vec2(_view * toWorld[0]);
  _yAxis = Vec2(_view * toWorld[1]);
  _origin = Vec2(_view * toWorld[3]);
}

float Painter::PixelsPerUnit() const { return std::max(glm::length(_xAxis), glm::length(_yAxis)); }

bool Painter::IsVisible(const Rect& area) const { return ScreenBounds(area).Overlaps(VisibleArea()); }

std::optional<Rect> Painter::VisibleReach() const {
  if (_xAxis.y != 0 || _yAxis.x != 0 || _xAxis.x == 0 || _yAxis.y == 0) return std::nullopt;
  const Rect visible = VisibleArea();
  const Vec2 scale(_xAxis.x, _yAxis.y);
  const Vec2 from = (visible.min - _origin) / scale;
  const Vec2 to = (visible.max - _origin) / scale;
  // Far more than the rounding of `IsVisible` can move an edge by, near the box or far from the origin.
  const Vec2 margin = (glm::abs(from) + glm::abs(to)) * kReachMargin;
  return Rect{glm::min(from, to) - margin, glm::max(from, to) + margin};
}

void Painter::Fill(const Brush& brush, const Rect& area, Rgba color) {
  const Rect uv = brush.sprite && !brush.texture ? brush.sprite->trim : kWhole;
  const bool isCut = brush.sprite && !brush.texture;
  if (isCut && !brush.sprite->pieces.empty()) {
    for (const Rect& piece : brush.sprite->pieces) {
      const Rect part{uv.At(piece.min), uv.At(piece.max)};
      Emit(brush, CornersOf({area.At(part.min), area.At(part.max)}, part, color));
    }
    return;
  }
  if (!isCut || brush.sprite->outline.empty()) {
    return Emit(brush, CornersOf({area.At(uv.min), area.At(uv.max)}, uv, color));
  }

  std::array<PaintVertex, kMaxCorners> corners;
  std::size_t count = 0;
  for (const Vec2& share : brush.sprite->outline) corners.at(count++) = {area.At(uv.At(share)), uv.At(share), color};
  Emit(brush, std::span(corners).first(count));
}

void Painter::FillSliced(const Brush& brush, const Rect& area, float borderScale, Rgba color) {
  if (!brush.sprite || brush.sprite->border == Vec4(0)) return Fill(brush, area, color);

  const Vec4 drawn = brush.sprite->border * borderScale;
  const Vec4 share = brush.sprite->border / Vec4(brush.sprite->size, brush.sprite->size);
  const auto xs = Slices(area.min.x, area.max.x, drawn[0], drawn[2]);
  const auto ys = Slices(area.min.y, area.max.y, drawn[1], drawn[3]);
  const auto us = Slices(0, 1, share[0], share[2]);
  const auto vs = Slices(0, 1, share[1], share[3]);
  const auto emitPiece = [&](int x, int y) {
    Emit(brush, CornersOf({{xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}}, {{us[x], vs[y]}, {us[x + 1], vs[y + 1]}}, color),
         x == 1 && y == 1);
  };
  // The pieces never overlap, so their order shows only in the draw calls: a middle of plain colour goes first, so
  // that the borders around it, all from the page, can share one.
  const bool isMiddleFirst = PlainColourOf(*brush.sprite, true).has_value();
  if (isMiddleFirst) emitPiece(1, 1);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      if (!isMiddleFirst || x != 1 || y != 1) emitPiece(x, y);
    }
  }
}

void Painter::FillTiled(const Brush& brush, const Rect& area, Vec2 tileSize, Rgba color) {
  Polygon(brush, CornersOf(area, {{0, 0}, glm::abs(area.Size() / tileSize)}, color));
}

void Painter::Quads(const Brush& brush, std::span<const PaintVertex> corners) {
  for (; corners.size() >= 4; corners = corners.subspan(4)) Polygon(brush, corners.first(4));
}

void Painter::Triangles(const Brush& brush, std::span<const PaintVertex> vertices,
                        std::span<const std::uint32_t> indices) {
  for (; indices.size() >= 3; indices = indices.subspan(3)) {
    if (std::ranges::max(indices.first(3)) >= vertices.size()) throw EngineError("a triangle names a missing vertex");
    Polygon(brush, std::array{vertices[indices[0]], vertices[indices[1]], vertices[indices[2]]});
  }
}

void Painter::PushClip(const Rect& area) {
  const Rect bounds = ScreenBounds(area);
  _clips.push_back(Intersection(VisibleArea(), {glm::round(bounds.min), glm::round(bounds.max)}));
}

void Painter::PopClip() {
  if (_clips.empty()) throw EngineError("there is no clip to pop");
  _clips.pop_back();
}

// Each open mask has one bit of the stencil, which is set where its shape is.
void Painter::PushMask(const std::function<void()>& paintShape, MaskSide side) {
  if (_masks.size() == kMaxMasks || _isPaintingMask) throw EngineError("masks are nested too deeply");
  _masks.push_back({.side = side});
  _isPaintingMask = true;
  paintShape();
  _isPaintingMask = false;
}

void Painter::PopMask() {
  if (_masks.empty()) throw EngineError("there is no mask to pop");
  const std::optional<Rect> bounds = _masks.back().bounds;
  _masks.pop_back();
  if (!bounds) return;
  const DrawState erase{.shading = Shading::Stencil, .stencilBits = static_cast<std::uint8_t>(1 << _masks.size())};
  EmitScreenRect(erase, {glm::floor(bounds->min), glm::ceil(bounds->max)}, {});
}

void Painter::PopAll() {
  _isPaintingMask = false;
  _clips.clear();
  while (!_masks.empty()) PopMask();
}

void Painter::ApplyLight(Rgba darkness, float strength, Rgba background, std::span<const Rect> lit,
                         std::span<const Rect> unlit) {
  const Bytes color{ToByte(darkness.r), ToByte(darkness.g), ToByte(darkness.b), ToByte(strength)};
  const Bytes layer{ToByte(background.r), ToByte(background.g), ToByte(background.b), ToByte(background.a)};
  const bool isGrey = layer[0] == layer[1] && layer[1] == layer[2];
  const Vec2 screen = _batcher.Screen().Size();
  for (const Rect& area : lit) {
    EmitScreenRect({.shading = Shading::Light}, area, color, {area.min / screen, area.max / screen});
  }
  for (const Rect& area : unlit) {
    if (!isGrey) {
      EmitScreenRect({.shading = Shading::Light}, area, color, {area.min / screen, area.max / screen});
      continue;
    }
    const Vec2 even(static_cast<float>(layer[3]) / 255, static_cast<float>(layer[0]) / 255);
    EmitScreenRect({.shading = Shading::EvenLight}, area, color, {even, even});
  }
}

Rect Painter::ScreenBounds(const Rect& area) const {
  const Vec2 size = glm::abs(area.Size());
  return Rect::Around(ToScreen(area.Center()), glm::abs(_xAxis) * size.x + glm::abs(_yAxis) * size.y);
}

Rect Painter::VisibleArea() const {
  if (!_clips.empty()) return _clips.back();
  return _foreseenArea.value_or(_batcher.Screen());
}

DrawState Painter::StateFor(Shading shading, TextureId texture) const {
  DrawState state{.texture = texture, .shading = shading};
  if (!_clips.empty()) state.clip = _clips.back();
  if (_isPaintingMask) {
    state.shading = Shading::Stencil;
    state.stencilBits = state.stencilValue = 1 << (_masks.size() - 1);
    return state;
  }
  for (std::size_t level = 0; level < _masks.size(); ++level) {
    state.stencilBits |= 1 << level;
    if (_masks[level].side == MaskSide::Inside) state.stencilValue |= 1 << level;
  }
  return state;
}

void Painter::Polygon(const Brush& brush, std::span<const PaintVertex> corners) {
  if (!brush.sprite || brush.texture) return Emit(brush, corners);

  Rect uv{corners[0].uv, corners[0].uv};
  for (const PaintVertex& corner : corners) uv = Including(uv, corner.uv);
  const Rect& trim = brush.sprite->trim;
  const Vec2 overhang = glm::max(trim.min - uv.min, uv.max - trim.max);
  if (std::max(overhang.x, overhang.y) <= kUvTolerance) return Emit(brush, corners);
  RepeatedPolygon(brush, corners, uv);
}

// A sprite shares its page with others and has lost its margins, so the polygon is cut into one piece per repeat.
void Painter::RepeatedPolygon(const Brush& brush, std::span<const PaintVertex> corners, const Rect& uvBounds) {
  const Vec2 first = glm::floor(uvBounds.min + kUvTolerance);
  const Vec2 count = glm::max(glm::ceil(uvBounds.max - kUvTolerance) - first, 1.0f);
  if (!(count.x * count.y <= kMaxRepeats)) {
    throw EngineError(fmt::format("the sprite \"{}\" is repeated too often", brush.sprite.Name()));
  }
  const Rect& trim = brush.sprite->trim;
  for (int y = 0; y < count.y; ++y) {
    for (int x = 0; x < count.x; ++x) {
      const Vec2 shift = -first - Vec2(x, y);
      Outline piece(corners, shift);
      // Adding the shift keeps the order of the corners' uv, so the bounds tell whether any cut would meet the piece.
      const bool isInside = glm::all(glm::greaterThanEqual(uvBounds.min + shift, trim.min)) &&
                            glm::all(glm::lessThanEqual(uvBounds.max + shift, trim.max));
      if (!isInside) piece.CutTo(trim);
      if (piece.Corners().size() >= 3) Emit(brush, piece.Corners());
    }
  }
}

void Painter::Emit(const Brush& brush, std::span<const PaintVertex> corners, bool isMiddle) {
  const SpriteFacts* sprite = brush.sprite && !brush.texture ? &*brush.sprite : nullptr;
  const std::optional<Bytes> plain =
      sprite && !brush.isGrey && !_isPaintingMask ? PlainColourOf(*sprite, isMiddle) : std::nullopt;
  const Vec2 uvScale = sprite ? sprite->uv.Size() / sprite->trim.Size() : Vec2(1);
  const Vec2 uvOffset = sprite ? sprite->uv.min - sprite->trim.min * uvScale : Vec2(0);

  Unset<ScreenVertex, kMaxCorners> room;
  std::array<ScreenVertex, kMaxCorners>& vertices = room.items;
  const Vec2 start = ToScreen(corners[0].position);
  Rect bounds{start, start};
  bool isSolid = sprite ? sprite->isOpaque || (isMiddle && sprite->isMiddleOpaque) : !brush.texture;
  bool shows = _isPaintingMask;
  // The corners of a shape mostly share one colour.
  Rgba lastColor = corners[0].color;
  const auto bytesOf = [&](const Rgba& color) {
    return plain ? Tinted(*plain, Premultiplied(color, brush.blend)) : Premultiplied(color, brush.blend);
  };
  Bytes lastBytes = bytesOf(lastColor);
  for (std::size_t index = 0; index < corners.size(); ++index) {
    const PaintVertex& corner = corners[index];
    ScreenVertex& vertex = vertices[index];
    if (corner.color != lastColor) {
      lastColor = corner.color;
      lastBytes = bytesOf(lastColor);
    }
    vertex = {ToScreen(corner.position), corner.uv * uvScale + uvOffset, lastBytes};
    bounds = Including(bounds, vertex.position);
    isSolid = isSolid && vertex.color[3] == 255;
    // Plain colour that is wholly clear leaves what lies under it as it is.
    shows = shows || (plain ? vertex.color != Bytes{} : corner.color.a > 0);
  }
  // What is drawn as plain colour needs no page.
  const SpriteFacts* sampled = plain ? nullptr : sprite;
  // One that is about to show, fading in or growing from nothing, has its page brought in ahead of its first sight;
  // one beside the screen may never come into sight.
  const bool isAboutToShow = sampled && (!shows || IsEmpty(bounds));
  const bool isClearAtItsSize = !shows && !IsEmpty(bounds);
  bounds = Intersection(bounds, VisibleArea());
  const std::span<ScreenVertex> drawn = std::span(vertices).first(corners.size());
  if (!shows || IsEmpty(bounds)) {
    if (!isAboutToShow || _foreseenArea) return;
    // One that fades in shows at the scale it has now, and has what that needs brought in: the page's copies beside
    // it too, where the page is held for others.
    if (isClearAtItsSize && sampled->page->HasReducedCopies()) return ForeseeReduced(*sampled, corners, drawn);
    return Service<SpriteCatalog>().Foresee(*sampled->page, _renderer);
  }
  if (_foreseenArea) {
    if (sampled && sampled->page->HasReducedCopies()) {
      EmitReduced(Shading::Blended, *sampled, corners, drawn, bounds);
    } else if (sampled) {
      Service<SpriteCatalog>().Foresee(*sampled->page, _renderer, true, _foresight);
    }
    return;
  }

  if (_isPaintingMask) {
    std::optional<Rect>& covered = _masks.back().bounds;
    covered = Including(Including(covered.value_or(bounds), bounds.min), bounds.max);
  }
  const bool isOpaque = isSolid && (brush.isLargeSurface || bounds.Size().x * bounds.Size().y >= kLeastOpaqueArea);
  const Shading shading = brush.isGrey ? Shading::Grey : (isOpaque ? Shading::Opaque : Shading::Blended);
  if (sampled && sampled->page->HasReducedCopies()) return EmitReduced(shading, *sampled, corners, drawn, bounds);
  TextureId texture = TextureId::None;
  if (sampled) texture = sampled->page->Resolve(_renderer, sampled->uv);
  if (brush.texture) texture = brush.texture->Resolve(_renderer);
  _batcher.Add(StateFor(shading, texture), drawn, bounds);
}

void Painter::ForeseeReduced(const SpriteFacts& sprite, std::span<const PaintVertex> corners,
                             std::span<ScreenVertex> vertices) {
  const std::optional<Rect> area = std::exchange(_foreseenArea, VisibleArea());
  const Foresight foresight = std::exchange(_foresight, Foresight::AboutToShow);
  EmitReduced(Shading::Blended, sprite, corners, vertices, {});
  _foreseenArea = area;
  _foresight = foresight;
}

// A polygon whose triangles are drawn at different scales, as a quad that is not a parallelogram, is cut into them.
// The sides are taken from the corners before they are moved onto the screen, so that a camera that pans, which moves
// the corners by whole pixels but rounds each differently, leaves each triangle with the copy that it had.
void Painter::EmitReduced(Shading shading, const SpriteFacts& sprite, std::span<const PaintVertex> corners,
                          std::span<ScreenVertex> vertices, const Rect& bounds) {
  const Vec2i pageSize = sprite.page->Size();
  const auto side = [&](std::size_t index) {
    const Vec2 along = corners[index].position - corners[0].position;
    return _xAxis * along.x + _yAxis * along.y;
  };
  std::array<std::uint8_t, kMaxCorners> reductions{};
  bool isEven = true;
  for (std::size_t index = 1; index + 1 < vertices.size(); ++index) {
    reductions[index] =
        ReductionFor(vertices[0], vertices[index], vertices[index + 1], side(index), side(index + 1), Vec2(pageSize));
    isEven = isEven && reductions[index] == reductions[1];
  }
  const std::span<const std::uint8_t> drawn = std::span(reductions).subspan(1, vertices.size() - 2);
  const bool needsItsSize = std::ranges::any_of(drawn, [](int reduction) { return reduction == 0; });
  const bool needsCopies = std::ranges::any_of(drawn, [](int reduction) { return reduction != 0; });
  if (_foreseenArea) {
    SpriteCatalog& catalog = Service<SpriteCatalog>();
    if (needsCopies) catalog.ForeseeCopiesBeside(*sprite.page, _renderer, _foresight);
    return catalog.Foresee(*sprite.page, _renderer, needsItsSize, _foresight);
  }
  const auto [texture, holdsOnlyCopies, copies] =
      sprite.page->ResolveCopies(_renderer, sprite.uv, needsItsSize, needsCopies);
  DrawState state = StateFor(shading, texture);
  state.copies = copies;
  // Beside the page, the copies are sampled at coordinates moved left of it.
  const Vec2 copiesShift(holdsOnlyCopies ? 0 : -kCopiesUvShift, 0);
  const auto inCopy = [&](ScreenVertex vertex, int reduction) {
    if (reduction != 0) vertex.uv = OnlyCopyArea(pageSize, reduction).At(vertex.uv) + copiesShift;
    return vertex;
  };
  if (isEven) {
    for (ScreenVertex& vertex : vertices) vertex = inCopy(vertex, reductions[1]);
    return _batcher.Add(state, vertices, bounds);
  }
  for (std::size_t index = 1; index + 1 < vertices.size(); ++index) {
    const int reduction = reductions[index];
    _batcher.Add(state,
                 std::array{inCopy(vertices[0], reduction), inCopy(vertices[index], reduction),
                            inCopy(vertices[index + 1], reduction)},
                 bounds);
  }
}

void Painter::EmitScreenRect(const DrawState& state, const Rect& area, Bytes color, const Rect& uv) {
  std::array<ScreenVertex, 4> vertices;
  std::ranges::transform(CornersOf(area, uv, {}), vertices.begin(), [&](const PaintVertex& corner) {
    return ScreenVertex{corner.position, corner.uv, color};
  });
  _batcher.Add(state, vertices, area);
}

}  // namespace ember
