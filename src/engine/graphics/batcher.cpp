#include "engine/graphics/batcher.h"

#include <algorithm>

namespace ember {
namespace {

/// Smaller rectangles are not worth cutting around what hides them.
constexpr float kLeastCutArea = 256 * 256;

/// Whether the four corners, in order round the polygon, make an upright rectangle.
bool IsUpright(std::span<const ScreenVertex> corners) {
  if (corners.size() != 4) return false;
  const auto x = [&](int index) { return corners[index].position.x; };
  const auto y = [&](int index) { return corners[index].position.y; };
  return (x(0) == x(1) && x(2) == x(3) && y(1) == y(2) && y(3) == y(0)) ||
         (y(0) == y(1) && y(2) == y(3) && x(1) == x(2) && x(3) == x(0));
}

bool IsOpaqueRectangle(const DrawState& state, std::span<const ScreenVertex> corners) {
  return state.shading == Shading::Opaque && state.stencilBits == 0 && IsUpright(corners);
}

std::uint8_t ToByte(float share) {
  return share > 0 ? static_cast<std::uint8_t>(std::min(share, 1.0f) * 255 + 0.5f) : 0;
}

bool IsDark(const ScreenVertex& corner) { return corner.color[0] == 0 && corner.color[1] == 0 && corner.color[2] == 0; }

float AreaOf(const Rect& rect) { return std::max(rect.Size().x, 0.0f) * std::max(rect.Size().y, 0.0f); }

Rect Intersection(const Rect& a, const Rect& b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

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
}

void Batcher::BeginPass(PassTarget target, std::optional<Rgba> clear) {
  _list.passes.push_back({.target = target, .clear = clear});
  _passStarts.push_back(_polygons.size());
  _isDrawn.assign(kColumns * kRows, 0);
  _isColourless =
      target == PassTarget::Layer && clear && ToByte(clear->r) == 0 && ToByte(clear->g) == 0 && ToByte(clear->b) == 0;
}

// A layer keeps its background's alpha all over, so where it has no colour yet a blended shape of no colour leaves
// it as it is.
void Batcher::Add(const DrawState& state, std::span<const ScreenVertex> corners, const Rect& bounds) {
  if (_isColourless && state.shading == Shading::Blended && std::ranges::all_of(corners, IsDark) &&
      !IsDrawnOn(bounds)) {
    return;
  }
  const Vec2i first = CellAt(bounds.min);
  const Vec2i last = CellAt(bounds.max);
  for (int y = first.y; y <= last.y; ++y) {
    std::ranges::fill(std::span(&_isDrawn[y * kColumns + first.x], last.x - first.x + 1), 1);
  }
  _polygons.push_back({.state = state,
                       .firstCorner = static_cast<std::uint32_t>(_list.vertices.size()),
                       .cornerCount = static_cast<std::uint32_t>(corners.size()),
                       .bounds = bounds});
  _list.vertices.insert(_list.vertices.end(), corners.begin(), corners.end());
}

void Batcher::CutByDrawn(std::vector<Rect>& drawn, std::vector<Rect>& undrawn) const {
  drawn.clear();
  undrawn.clear();
  // Runs of cells alike in a row grow upwards while the rows above repeat them.
  struct Run {
    int first = 0;
    int end = 0;
    int bottom = 0;
    bool isDrawn = false;
  };
  std::vector<Run> open;
  std::vector<Run> next;
  const auto close = [&](const Run& run, int top) {
    (run.isDrawn ? drawn : undrawn).push_back({CellCorner(run.first, run.bottom), CellCorner(run.end, top)});
  };
  for (int row = 0; row < kRows; ++row) {
    next.clear();
    for (int column = 0; column < kColumns;) {
      const bool isDrawn = _isDrawn[row * kColumns + column] != 0;
      const int first = column;
      while (column < kColumns && (_isDrawn[row * kColumns + column] != 0) == isDrawn) ++column;
      const auto same = std::ranges::find_if(
          open, [&](const Run& run) { return run.first == first && run.end == column && run.isDrawn == isDrawn; });
      next.push_back({first, column, same != open.end() ? same->bottom : row, isDrawn});
      if (same != open.end()) same->end = -1;
    }
    for (const Run& run : open) {
      if (run.end >= 0) close(run, row);
    }
    std::swap(open, next);
  }
  for (const Run& run : open) close(run, kRows);
}

const DrawList& Batcher::Finish() {
  HideCovered();
  for (std::size_t pass = 0; pass < _passStarts.size(); ++pass) {
    const std::size_t end = pass + 1 < _passStarts.size() ? _passStarts[pass + 1] : _polygons.size();
    PlacePass(pass, std::span(_polygons).subspan(_passStarts[pass], end - _passStarts[pass]));
  }
  return _list;
}

// An opaque rectangle replaces all that was drawn under it on the screen, also by an earlier pass: the layer passes
// in between only draw for the screen to be multiplied with. The masks' shapes are left alone.
void Batcher::HideCovered() {
  _cover.Clear();
  for (std::size_t pass = _passStarts.size(); pass-- > 0;) {
    if (_list.passes[pass].target != PassTarget::Screen) continue;
    const std::size_t end = pass + 1 < _passStarts.size() ? _passStarts[pass + 1] : _polygons.size();
    for (std::size_t index = end; index-- > _passStarts[pass];) {
      Polygon& polygon = _polygons[index];
      if (polygon.state.shading == Shading::Stencil) continue;
      const bool isCover =
          IsOpaqueRectangle(polygon.state, std::span(&_list.vertices[polygon.firstCorner], polygon.cornerCount));
      if (_cover.Hides(polygon.bounds)) {
        polygon.isHidden = true;
      } else if (const Rect* cover = _cover.Overlapping(polygon.bounds)) {
        CutAround(polygon, *cover);
      }
      if (isCover) _cover.Add(polygon.bounds);
    }
    // What was drawn before a clear is gone.
    if (_list.passes[pass].clear) _cover.Clear();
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

bool Batcher::IsDrawnOn(const Rect& bounds) const {
  const Vec2i first = CellAt(bounds.min);
  const Vec2i last = CellAt(bounds.max);
  for (int y = first.y; y <= last.y; ++y) {
    const std::span row(&_isDrawn[y * kColumns + first.x], last.x - first.x + 1);
    if (std::ranges::any_of(row, [](std::uint8_t isDrawn) { return isDrawn != 0; })) return true;
  }
  return false;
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
