#include "engine/graphics/batcher.h"

#include <algorithm>
#include <bit>

#include "engine/graphics/batcher_shared.h"
#include "engine/graphics/copies_runs.h"
#include "engine/graphics/solid_parts.h"

namespace ember {
using namespace batching;
namespace {

/// Smaller rectangles are not worth cutting around what hides them.
constexpr float kLeastCutArea = 256 * 256;
/// A dark shape on a layer is clipped to where it falls on colour when that saves more than half of it: the clip
/// costs it a draw call of its own.
constexpr float kMostClippedShare = 0.5f;
/// Calls that sample a page and its copies are drawn in runs of one kind while a picture takes no more draw calls than
/// this, ten under the most that a picture may take.
constexpr int kMostCallsWithCopiesRuns = 50;

/// Of a polygon's state and corners, a word at a time.
std::uint64_t HashOf(const DrawState& state, std::span<const ScreenVertex> corners) {
  static_assert(sizeof(ScreenVertex) % sizeof(std::uint32_t) == 0);
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  const auto add = [&](std::uint32_t word) { hash = (hash ^ word) * 0x100000001b3ULL; };
  add(static_cast<std::uint32_t>(state.texture));
  add(static_cast<std::uint32_t>(state.copies));
  add(static_cast<std::uint32_t>(state.shading));
  if (state.clip) {
    for (const float bound : {state.clip->min.x, state.clip->min.y, state.clip->max.x, state.clip->max.y}) {
      add(std::bit_cast<std::uint32_t>(bound));
    }
  }
  for (const ScreenVertex& corner : corners) {
    for (const float value : {corner.position.x, corner.position.y, corner.uv.x, corner.uv.y}) {
      add(std::bit_cast<std::uint32_t>(value));
    }
    add(std::bit_cast<std::uint32_t>(corner.color));
  }
  return hash;
}

bool IsDark(const ScreenVertex& corner) { return corner.color[0] == 0 && corner.color[1] == 0 && corner.color[2] == 0; }

/// An upright rectangle of one colour whose texture coordinates change evenly across it, so that any part of it can be
/// drawn alone and look the same.
class PlainRectangle final {
 public:
  /// Null unless the corners are one.
  static std::optional<PlainRectangle> Of(std::span<const ScreenVertex> corners) {
    if (!IsUpright(corners)) return std::nullopt;
    if (std::ranges::any_of(corners, [&](const ScreenVertex& corner) { return corner.color != corners[0].color; })) {
      return std::nullopt;
    }
    // Of the two neighbours of the first corner, one lies beside it and one above or below it.
    const bool isFirstBeside = corners[1].position.y == corners[0].position.y;
    const ScreenVertex& beside = corners[isFirstBeside ? 1 : 3];
    const ScreenVertex& across = corners[isFirstBeside ? 3 : 1];
    const ScreenVertex& opposite = corners[2];
    if (opposite.uv - beside.uv != across.uv - corners[0].uv) return std::nullopt;
    return PlainRectangle(corners[0], beside, across);
  }

  Rect Area() const { return {glm::min(_origin.position, _far), glm::max(_origin.position, _far)}; }

  /// The corners of a part of it.
  std::array<ScreenVertex, 4> Part(const Rect& part) const {
    const auto corner = [&](Vec2 at) {
      const Vec2 uv = _origin.uv + (at.x - _origin.position.x) * _uvAcross + (at.y - _origin.position.y) * _uvUp;
      return ScreenVertex{at, uv, _origin.color};
    };
    return {corner(part.min), corner({part.max.x, part.min.y}), corner(part.max), corner({part.min.x, part.max.y})};
  }

 private:
  PlainRectangle(const ScreenVertex& origin, const ScreenVertex& beside, const ScreenVertex& across)
      : _origin(origin),
        _far(beside.position.x, across.position.y),
        _uvAcross((beside.uv - origin.uv) / (beside.position.x - origin.position.x)),
        _uvUp((across.uv - origin.uv) / (across.position.y - origin.position.y)) {}

  ScreenVertex _origin;
  Vec2 _far;
  Vec2 _uvAcross;
  Vec2 _uvUp;
};

}  // namespace

void Batcher::Begin(Vec2i size) {
  _list.size = size;
  _list.vertices.clear();
  _list.indices.clear();
  _list.passes.clear();
  _polygons.clear();
  _pieces.clear();
  _passStarts.clear();
  _viewEnds.clear();
}

void Batcher::BeginPass(PassTarget target, std::optional<Rgba> clear) {
  _list.passes.push_back({.target = target, .clear = clear});
  _passStarts.push_back(_polygons.size());
  _isDrawn.assign(kColumns * kRows, 0);
  _isColourless =
      target == PassTarget::Layer && clear && ToByte(clear->r) == 0 && ToByte(clear->g) == 0 && ToByte(clear->b) == 0;
}

// A layer keeps its background's alpha all over, so where it has no colour yet a blended shape of no colour leaves
// it as it is: such a shape is left out, or clipped to the part of it that falls on colour.
void Batcher::Add(const DrawState& state, std::span<const ScreenVertex> corners, const Rect& bounds) {
  if (!_isColourless || state.shading != Shading::Blended || !std::ranges::all_of(corners, IsDark)) {
    return AddPolygon(state, corners, bounds);
  }
  const std::optional<Rect> drawn = DrawnPartOf(bounds);
  if (!drawn) return;
  if (AreaOf(bounds) < kLeastCutArea || AreaOf(*drawn) > AreaOf(bounds) * kMostClippedShare) {
    return AddPolygon(state, corners, bounds);
  }
  const Rect whole{glm::floor(drawn->min), glm::ceil(drawn->max)};
  DrawState clipped = state;
  clipped.clip = state.clip ? Intersection(*state.clip, whole) : whole;
  if (AreaOf(*clipped.clip) <= 0) return;
  AddPolygon(clipped, corners, Intersection(bounds, *clipped.clip));
}

bool Batcher::HidesTheScreen(std::size_t first) const {
  const Rect screen = Screen();
  const auto hides = [&](const Polygon& polygon) {
    // A pixel is filled when its centre lies inside.
    const Rect filled{glm::ceil(polygon.bounds.min), glm::floor(polygon.bounds.max)};
    return filled.Contains(screen) &&
           IsOpaqueRectangle(polygon.state, std::span(&_list.vertices[polygon.firstCorner], polygon.cornerCount));
  };
  if (!_passStarts.empty()) first = std::max(first, _passStarts.back());
  return first < _polygons.size() && std::ranges::any_of(std::span(_polygons).subspan(first), hides);
}

void Batcher::AddPolygon(const DrawState& state, std::span<const ScreenVertex> corners, const Rect& bounds) {
  const Vec2i first = CellAt(bounds.min);
  const Vec2i last = CellAt(bounds.max);
  for (int y = first.y; y <= last.y; ++y) {
    std::ranges::fill(std::span(&_isDrawn[y * kColumns + first.x], last.x - first.x + 1), 1);
  }
  _polygons.push_back({.state = state,
                       .firstCorner = static_cast<std::uint32_t>(_list.vertices.size()),
                       .cornerCount = static_cast<std::uint32_t>(corners.size()),
                       .bounds = bounds,
                       .isLasting = state.shading != Shading::Stencil && state.stencilBits == 0,
                       .hash = HashOf(state, corners)});
  _list.vertices.insert(_list.vertices.end(), corners.begin(), corners.end());
}

void Batcher::CutByDrawn(std::vector<Rect>& drawn, std::vector<Rect>& undrawn) const {
  MergeCells(
      kColumns, kRows, _isDrawn, [this](int column, int row) { return CellCorner(column, row); }, drawn, undrawn);
}

const DrawList& Batcher::Finish(std::uint64_t keptStamp) {
  const bool drawsKept = UseKept(keptStamp);
  ReuseLayer(keptStamp);
  HideCovered();
  // The kept picture is drawn first, whole: what hides a part of it now may be gone in the next picture. Drawn after
  // the screen, it is for the next picture only.
  const bool isKeptFirst = drawsKept && !_isKeptDrawnAfter;
  const std::size_t shift = isKeptFirst ? 1 : 0;
  // A patched picture is drawn over, where it has changed.
  std::optional<Rgba> keptClear;
  if (!_isKeptPatched) keptClear = _kept.clear.value_or(Rgba{0, 0, 0, 0});
  const DrawPass keptPass{.target = PassTarget::Kept, .clear = keptClear, .movesKeptBy = _keptMove};
  if (isKeptFirst) {
    _list.passes.insert(_list.passes.begin(), keptPass);
    PlacePass(0, _keptPolygons);
  }
  for (std::size_t pass = 0; pass < _passStarts.size(); ++pass) {
    const std::size_t end = pass + 1 < _passStarts.size() ? _passStarts[pass + 1] : _polygons.size();
    PlacePass(pass + shift, std::span(_polygons).subspan(_passStarts[pass], end - _passStarts[pass]));
  }
  if (drawsKept && !isKeptFirst) {
    _list.passes.push_back(keptPass);
    PlacePass(_list.passes.size() - 1, _keptPolygons);
  }
  _lastCalls = 0;
  _lastCallsAfterKept = 0;
  for (const DrawPass& pass : _list.passes) {
    _lastCalls += static_cast<int>(pass.calls.size());
    const bool drawsKeptAnew = pass.target == PassTarget::Kept && pass.clear && !pass.movesKeptBy;
    if (!drawsKeptAnew) _lastCallsAfterKept += static_cast<int>(pass.calls.size());
  }
  _lastLiftingCalls = _liftingCalls;
  // After the count, which the kept picture's choices go by: the runs only take up room that is left.
  CutIntoCopiesRuns(_list, kMostCallsWithCopiesRuns);
  return _list;
}

// An opaque rectangle replaces all that was drawn under it on the screen, also by an earlier pass: the layer passes
// in between only draw for the screen to be multiplied with. The masks' shapes are left alone.
void Batcher::HideCovered() {
  _cover.Clear();
  for (std::size_t pass = _passStarts.size(); pass-- > 0;) {
    if (_list.passes[pass].target != PassTarget::Screen) continue;
    HideCoveredIn(pass);
    // What was drawn before a clear is gone.
    if (_list.passes[pass].clear) _cover.Clear();
  }
}

void Batcher::HideCoveredIn(std::size_t pass) {
  const std::size_t end = pass + 1 < _passStarts.size() ? _passStarts[pass + 1] : _polygons.size();
  for (std::size_t index = end; index-- > _passStarts[pass];) {
    Polygon& polygon = _polygons[index];
    // A polygon that is hidden by now comes from the kept picture.
    if (polygon.state.shading == Shading::Stencil || polygon.isHidden) continue;
    const bool isCover =
        IsOpaqueRectangle(polygon.state, std::span(&_list.vertices[polygon.firstCorner], polygon.cornerCount));
    if (_cover.Hides(polygon.bounds)) {
      polygon.isHidden = true;
    } else if (const Rect* cover = _cover.Overlapping(polygon.bounds)) {
      CutAround(polygon, *cover);
    }
    if (isCover) _cover.Add(polygon.bounds);
    // What comes before the laid kept picture is under all that it holds.
    if (index == _laidAt) {
      for (const Rect& cover : _keptCovers) _cover.Add(cover);
    }
  }
}

void Batcher::CutAround(Polygon& polygon, const Rect& cover) {
  if (polygon.state.stencilBits != 0 || AreaOf(polygon.bounds) < kLeastCutArea) return;
  const std::optional<PlainRectangle> plain =
      PlainRectangle::Of(std::span(&_list.vertices[polygon.firstCorner], polygon.cornerCount));
  if (!plain) return;

  const Rect area = plain->Area();
  const Rect middle = Intersection(area, cover);
  const std::array parts{Rect{area.min, {area.max.x, middle.min.y}}, Rect{{area.min.x, middle.max.y}, area.max},
                         Rect{{area.min.x, middle.min.y}, {middle.min.x, middle.max.y}},
                         Rect{{middle.max.x, middle.min.y}, {area.max.x, middle.max.y}}};
  polygon.isHidden = true;
  polygon.firstPiece = static_cast<std::uint32_t>(_pieces.size());
  for (const Rect& part : parts) {
    const Rect bounds = Intersection(part, polygon.bounds);
    if (AreaOf(bounds) <= 0) continue;
    const std::array corners = plain->Part(part);
    _pieces.push_back({.state = polygon.state,
                       .firstCorner = static_cast<std::uint32_t>(_list.vertices.size()),
                       .cornerCount = static_cast<std::uint32_t>(corners.size()),
                       .bounds = bounds});
    _list.vertices.insert(_list.vertices.end(), corners.begin(), corners.end());
  }
  polygon.pieceCount = static_cast<std::uint32_t>(_pieces.size()) - polygon.firstPiece;
}

void Batcher::PlacePass(std::size_t pass, std::span<const Polygon> polygons) {
  _lastBatchIn.assign(kColumns * kRows, 0);
  _batchCount = 0;
  for (const Polygon& polygon : polygons) {
    if (!polygon.isHidden) {
      PlaceCorners(polygon.state, polygon.firstCorner, polygon.cornerCount, polygon.bounds);
      continue;
    }
    for (const Polygon& piece : std::span(_pieces).subspan(polygon.firstPiece, polygon.pieceCount)) {
      PlaceCorners(piece.state, piece.firstCorner, piece.cornerCount, piece.bounds);
    }
  }
  for (const Batch& batch : std::span(_batches).first(_batchCount)) {
    _list.passes[pass].calls.push_back({batch.state, static_cast<std::uint32_t>(_list.indices.size()),
                                        static_cast<std::uint32_t>(batch.indices.size())});
    _list.indices.insert(_list.indices.end(), batch.indices.begin(), batch.indices.end());
  }
}

void Batcher::PlaceCorners(const DrawState& state, std::uint32_t first, std::uint32_t count, const Rect& bounds) {
  std::vector<std::uint32_t>& indices = Place(state, bounds).indices;
  for (std::uint32_t corner = 2; corner < count; ++corner) {
    indices.insert(indices.end(), {first, first + corner - 1, first + corner});
  }
}

Vec2i Batcher::CellAt(Vec2 point) const {
  const auto along = [](float share, int count) {
    return share > 0 ? static_cast<int>(std::min(share * count, count - 1.0f)) : 0;
  };
  return {along(point.x / _list.size.x, kColumns), along(point.y / _list.size.y, kRows)};
}

Vec2 Batcher::CellCorner(int column, int row) const {
  return {static_cast<float>(_list.size.x * column) / kColumns, static_cast<float>(_list.size.y * row) / kRows};
}

std::optional<Rect> Batcher::DrawnPartOf(const Rect& bounds) const {
  const Vec2i first = CellAt(bounds.min);
  const Vec2i last = CellAt(bounds.max);
  Vec2i least = last + 1;
  Vec2i most = first - 1;
  for (int y = first.y; y <= last.y; ++y) {
    for (int x = first.x; x <= last.x; ++x) {
      if (_isDrawn[y * kColumns + x] == 0) continue;
      least = glm::min(least, Vec2i(x, y));
      most = glm::max(most, Vec2i(x, y));
    }
  }
  if (most.x < least.x) return std::nullopt;
  return Intersection(bounds, {CellCorner(least.x, least.y), CellCorner(most.x + 1, most.y + 1)});
}

Batcher::Batch& Batcher::Place(const DrawState& state, const Rect& bounds) {
  const Vec2i first = CellAt(bounds.min);
  const Vec2i last = CellAt(bounds.max);
  const auto row = [&](int y) { return std::span(&_lastBatchIn[y * kColumns + first.x], last.x - first.x + 1); };

  int index = 0;
  for (int y = first.y; y <= last.y; ++y) index = std::max(index, std::ranges::max(row(y)));
  while (index < _batchCount && _batches[index].state != state) ++index;
  for (int y = first.y; y <= last.y; ++y) std::ranges::fill(row(y), index);

  if (index == _batchCount) {
    if (++_batchCount > std::ssize(_batches)) _batches.emplace_back();
    _batches[index].state = state;
    _batches[index].indices.clear();
  }
  return _batches[index];
}

}  // namespace ember
