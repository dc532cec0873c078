#include "app/town/ground/ground_fill.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

#include "app/town/ground/ground_shape.h"
#include "app/town/ground/polygon_slicer.h"
#include "engine/iso/iso_world.h"
#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

/// In world units. Tints are worked out at the corners of cells.
constexpr float kLargestCell = 2;

/// Slow, uneven waves between 0 and 1.
float PatchesAt(Vec2 world) {
  return Clamp01(0.5f + 0.3f * std::sin(world.x * 0.55f + 2 * std::sin(world.y * 0.5f)) +
                 0.3f * std::sin(world.y * 0.9f + 1.7f * std::sin(world.x * 0.31f)));
}

/// How much further than the distance that matters a point is still looked at, so that rounding cannot leave out one
/// that counts.
constexpr float kReachMargin = 1.01f;

/// The points of the shores, sorted so that those near a place are found without going through all of them.
class ShoreLine final {
 public:
  /// Points further than `reach` over the ground never count.
  ShoreLine(std::vector<Vec2> points, float reach, const IsoProjection& projection)
      : _points(std::move(points)), _projection(projection) {
    std::ranges::sort(_points, {}, &Vec2::x);
    // A step of d along the world's x moves sqrt(2) * d / tileSize.x over the ground, and one along y likewise, so a
    // point that is further off on either axis lies beyond `reach`.
    _reach = kReachMargin * reach * glm::abs(projection.tileSize) / std::sqrt(2.0f);
  }

  bool IsEmpty() const { return _points.empty(); }

  /// Over the ground to the nearest point, or `reach` if that is less.
  float DistanceFrom(Vec2 world, float reach) const {
    float distance = reach;
    const auto end = std::ranges::upper_bound(_points, world.x + _reach.x, {}, &Vec2::x);
    for (auto point = std::ranges::lower_bound(_points, world.x - _reach.x, {}, &Vec2::x); point != end; ++point) {
      if (std::abs(point->y - world.y) > _reach.y) continue;
      distance = std::min(distance, glm::length(_projection.ToGround(*point - world)));
    }
    return distance;
  }

 private:
  std::vector<Vec2> _points;
  IsoProjection _projection;
  /// In the world, on each axis.
  Vec2 _reach;
};

}  // namespace

void GroundFill::LayOut() const {
  const std::vector<Vec2> outline = GetNode().Require<GroundShape>().WorldOutline();
  std::vector<Vec2> shorePoints;
  for (const Ref<GroundShape>& shore : shores)
    std::ranges::copy(shore->WorldOutline(), std::back_inserter(shorePoints));
  PolygonSlicer slicer(outline);
  for (const Ref<GroundShape>& hole : holes) slicer.AddHole(hole->WorldOutline());

  const Vec2 repeat = sprite->WorldSize();
  const Vec2 cellSize = repeat / glm::ceil(repeat / kLargestCell);
  const Vec2i first(glm::floor(slicer.Bounds().min / cellSize));
  const Vec2i end(glm::ceil(slicer.Bounds().max / cellSize));
  const ShoreLine shoreLine(std::move(shorePoints), shadeDistance, IsoWorld::ProjectionAt(GetNode()));
  // Neighbouring cells share their corners, and a tint near a shore is dear: each corner is worked out once.
  const int cornersInRow = end.x - first.x + 1;
  std::vector<std::optional<Rgba>> cornerTints(static_cast<std::size_t>(cornersInRow * (end.y - first.y + 1)));
  const auto tintAtCorner = [&](int x, int y) {
    std::optional<Rgba>& tint = cornerTints[static_cast<std::size_t>((y - first.y) * cornersInRow + x - first.x)];
    if (tint) return *tint;
    const Vec2 world = Vec2(x, y) * cellSize;
    tint =
        TintAt(world, shoreLine.IsEmpty() ? std::nullopt : std::optional(shoreLine.DistanceFrom(world, shadeDistance)));
    return *tint;
  };
  for (int y = first.y; y < end.y; ++y) {
    const PolygonSlicer row = slicer.Band((Vec2(first.x, y) * cellSize).y, (Vec2(first.x, y + 1) * cellSize).y);
    const std::size_t rowStart = _cells.size();
    for (int x = first.x; x < end.x; ++x) {
      Cell cell{.area = {Vec2(x, y) * cellSize, Vec2(x + 1, y + 1) * cellSize},
                .firstCorner = static_cast<std::uint32_t>(_corners.size())};
      const std::vector<Vec2> corners = row.TrapezoidsIn(cell.area);
      if (corners.empty()) continue;

      const std::array tints{tintAtCorner(x, y), tintAtCorner(x + 1, y), tintAtCorner(x, y + 1),
                             tintAtCorner(x + 1, y + 1)};
      for (const Vec2& corner : corners) {
        const Vec2 share = (corner - cell.area.min) / cellSize;
        _corners.push_back({corner, corner / repeat,
                            Lerp(Lerp(tints[0], tints[1], share.x), Lerp(tints[2], tints[3], share.x), share.y)});
      }
      cell.cornerCount = static_cast<std::uint32_t>(corners.size());
      _cells.push_back(cell);
    }
    if (_cells.size() == rowStart) continue;
    _rowTops.push_back(_cells.back().area.max.y);
    _rowStarts.push_back(static_cast<std::uint32_t>(rowStart));
  }
  _rowStarts.push_back(static_cast<std::uint32_t>(_cells.size()));
}

Rgba GroundFill::TintAt(Vec2 world, std::optional<float> shoreDistance) const {
  if (!shoreDistance) return color * Lerp(Rgba{}, shade, PatchesAt(world));
  const float distance = *shoreDistance;
  return color * Lerp(Rgba{}, shade, glm::smoothstep(0.0f, shadeDistance, distance));
}

void GroundFill::Draw(Painter& painter) const {
  if (!std::exchange(_isLaidOut, true)) LayOut();
  const Vec2 shift(glm::fract(glm::dvec2(drift) * GameTime::Now()));
  painter.SetTransform(Mat4(1));
  const std::optional<Rect> reach = painter.VisibleReach();
  // The cells come row by row, upwards: only the rows in reach are looked at.
  const auto firstRow = reach ? std::ranges::lower_bound(_rowTops, reach->min.y) : _rowTops.begin();
  auto cell = _cells.begin() + _rowStarts[static_cast<std::size_t>(firstRow - _rowTops.begin())];
  for (; cell != _cells.end(); ++cell) {
    if (reach && cell->area.min.y > reach->max.y) break;
    if (reach && (cell->area.max.x < reach->min.x || cell->area.min.x > reach->max.x)) continue;
    if (!painter.IsVisible(cell->area)) continue;
    for (std::span rest = std::span(_corners).subspan(cell->firstCorner, cell->cornerCount); !rest.empty();
         rest = rest.subspan(4)) {
      std::array quad{rest[0], rest[1], rest[2], rest[3]};
      for (PaintVertex& corner : quad) corner.uv -= shift;
      painter.Quads({.sprite = sprite, .isLargeSurface = true}, quad);
    }
  }
}

void GroundFill::Describe(Fields& fields) {
  Drawable::Describe(fields);
  fields("sprite", sprite);
  fields("color", color);
  fields("shade", shade);
  fields("shores", shores);
  fields("shadeDistance", shadeDistance);
  fields("holes", holes);
  fields("drift", drift);
}

}  // namespace ember
