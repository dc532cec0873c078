/*
 * Turns the outline of a `GroundShape` into ribs once, on creation, and then paints quads between
 * neighbouring ribs on each draw. Both kinds of strip share the same two-step culling: boxes round
 * stretches of quads discard most of the strip, and the quads that remain are tested one by one.
 * The boxes are worked out on the first draw and cached, which relies on the ribs staying as
 * `OnCreate` left them.
 */
#include "app/town/ground/ground_band.h"

#include <algorithm>
#include <cmath>

#include "app/town/ground/ground_shape.h"
#include "engine/iso/iso_world.h"
#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

using Quad = std::array<PaintVertex, 4>;

constexpr std::size_t kQuadsPerStretch = 16;
/// By how much of its coordinates' size a stretch's box is widened, far beyond what rounding can move a corner by.
constexpr float kStretchMargin = 1e-4f;

/// `reach` is the painter's `VisibleReach`, asked once for all the quads.
void PaintIfVisible(Painter& painter, const std::optional<Rect>& reach, const SpriteRef& sprite, const Quad& quad) {
  Rect bounds{quad[0].position, quad[0].position};
  for (const PaintVertex& corner : quad) {
    bounds = {glm::min(bounds.min, corner.position), glm::max(bounds.max, corner.position)};
  }
  // The plain box test comes first and spares the call to the painter; without a reach the painter
  // alone decides.
  if (reach && !reach->Overlaps(bounds)) return;
  if (painter.IsVisible(bounds)) painter.Quads({.sprite = sprite}, quad);
}

}  // namespace

void GroundStrip::OnCreate() {
  const IsoProjection projection = IsoWorld::ProjectionAt(GetNode());
  const std::vector<Vec3> outline = GetNode().Require<GroundShape>().Outline();
  float cells = 0;
  // Runs one step past the last point, so the first point comes again with the full perimeter as
  // its distance and the strip closes.
  for (std::size_t step = 0; step <= outline.size(); ++step) {
    const std::size_t index = step % outline.size();
    const Vec2 point(outline[index]);
    if (step > 0) cells += glm::distance(point, Vec2(outline[step - 1]));
    _ribs.push_back({projection.ToWorld({point, 0}), projection.ToWorld({point, -outline[index].z}),
                     projection.ToWorld({OutwardAt(outline, index), 0}), cells});
  }
  // Rounding up to whole repeats makes the picture meet itself where the strip closes. A perimeter
  // of 42 cells with a length of 4 gives 11 repeats of about 3.8 cells each.
  const float repeats = std::ceil(cells / length);
  for (Rib& rib : _ribs) rib.along *= repeats / cells;
}

// Needs at least one share and either the top or the foot, or a stretch would have no box.
std::vector<Rect> GroundStrip::StretchBounds(std::span<const float> shares, bool withTop, bool withFoot) const {
  std::vector<Rect> stretches;
  for (std::size_t first = 0; first + 1 < _ribs.size(); first += kQuadsPerStretch) {
    // Sixteen quads need seventeen ribs, so neighbouring stretches share one. With 41 ribs the
    // stretches cover ribs 0 to 16, 16 to 32 and 32 to 40.
    const std::size_t end = std::min(first + kQuadsPerStretch + 1, _ribs.size());
    std::optional<Rect> bounds;
    const auto include = [&](Vec2 point) {
      bounds = bounds ? Rect{glm::min(bounds->min, point), glm::max(bounds->max, point)} : Rect{point, point};
    };
    for (const Rib& rib : std::span(_ribs).subspan(first, end - first)) {
      for (const float share : shares) {
        if (withTop) include(rib.top + rib.outward * share);
        if (withFoot) include(rib.foot + rib.outward * share);
      }
    }
    // A box from x = 100 to x = 300 grows by (100 + 300 + 1) * 0.0001, about 0.04, on both sides.
    // The added 1 keeps a margin even at the origin.
    const Vec2 margin = (glm::abs(bounds->min) + glm::abs(bounds->max) + 1.0f) * kStretchMargin;
    stretches.push_back({bounds->min - margin, bounds->max + margin});
  }
  return stretches;
}

template <class PaintQuad>
void GroundStrip::ForQuadsWithin(const std::optional<Rect>& reach, std::span<const Rect> stretches,
                                 PaintQuad paint) const {
  for (std::size_t stretch = 0; stretch < stretches.size(); ++stretch) {
    if (reach && !reach->Overlaps(stretches[stretch])) continue;
    const std::size_t first = stretch * kQuadsPerStretch;
    // There is one quad fewer than ribs, which cuts the last stretch short.
    const std::size_t end = std::min(first + kQuadsPerStretch, _ribs.size() - 1);
    for (std::size_t index = first; index < end; ++index) paint(index, index == first);
  }
}

void GroundStrip::Describe(Fields& fields) {
  Drawable::Describe(fields);
  fields("sprite", sprite);
  fields("color", color);
  fields("length", length);
}

void GroundBand::Draw(Painter& painter) const {
  const auto across = [this](const Rib& rib) {
    const Vec2 base = (isAtFoot ? rib.foot : rib.top) + rib.outward * SwellAt(rib);
    return std::pair{PaintVertex{base + rib.outward * inner, {rib.along, 1}, color},
                     PaintVertex{base + rib.outward * outer, {rib.along, 0}, color}};
  };
  // The ribs are in world coordinates already.
  painter.SetTransform(Mat4(1));
  const std::optional<Rect> reach = painter.VisibleReach();
  // Each corner lies outwards from its rib's base by one of the edges, give or take the swell.
  const std::array<float, 4> fields{inner, outer, swell, isAtFoot ? 1.0f : 0.0f};
  if (_stretches.empty() || fields != _stretchesFor) {
    // Uses the full swell both ways, so the boxes hold at any moment of the wave: edges 0 and 1
    // with a swell of 0.25 give shares of -0.25 and 1.25.
    const std::array shares{std::min(inner, outer) - std::abs(swell), std::max(inner, outer) + std::abs(swell)};
    _stretches = StretchBounds(shares, !isAtFoot, isAtFoot);
    _stretchesFor = fields;
  }
  std::pair<PaintVertex, PaintVertex> from;
  ForQuadsWithin(reach, _stretches, [&](std::size_t index, bool isFirst) {
    // Within a stretch each quad reuses the edge of the one before; at its start that edge may
    // belong to a stretch that was skipped.
    if (isFirst) from = across(_ribs[index]);
    const auto to = across(_ribs[index + 1]);
    PaintIfVisible(painter, reach, sprite, {from.first, to.first, to.second, from.second});
    from = to;
  });
}

float GroundBand::SwellAt(const Rib& rib) const {
  if (swell == 0) return 0;
  // A wave reaches each part of the shore at another time.
  constexpr double kWavesPerUnit = 0.07;
  const double phase = GameTime::Now() / swellSeconds + (rib.top.x + rib.top.y) * kWavesPerUnit;
  // Stays within `swell` either way, as the cached boxes assume.
  return swell * static_cast<float>(std::sin(phase * glm::two_pi<double>()));
}

void GroundBand::Describe(Fields& fields) {
  GroundStrip::Describe(fields);
  fields("inner", inner);
  fields("outer", outer);
  fields("isAtFoot", isAtFoot);
  fields("swell", swell);
  fields("swellSeconds", swellSeconds);
}

void GroundWall::Draw(Painter& painter) const {
  const auto tint = [this](const Rib& rib) {
    // Shading grows with how far the side faces right: an outward x of -1 gives 0, 0 gives 0.5 and
    // 1 gives all of `shade`.
    return color * Lerp(Rgba{}, shade, 0.5f + Normalized(rib.outward).x / 2);
  };
  painter.SetTransform(Mat4(1));
  const std::optional<Rect> reach = painter.VisibleReach();
  // Depends on the ribs alone, so it is never worked out again.
  if (_stretches.empty()) _stretches = StretchBounds(std::array{0.0f}, true, true);
  ForQuadsWithin(reach, _stretches, [&](std::size_t index, bool /*isFirst*/) {
    const Rib& from = _ribs[index];
    const Rib& to = _ribs[index + 1];
    // Only stretches of outline that run to the right are painted; the others are taken to face
    // away from the viewer.
    if (to.top.x <= from.top.x) return;
    PaintIfVisible(painter, reach, sprite,
                   {{{from.top, {from.along, 1}, tint(from)},
                     {to.top, {to.along, 1}, tint(to)},
                     {to.foot, {to.along, 0}, tint(to)},
                     {from.foot, {from.along, 0}, tint(from)}}});
  });
}

void GroundWall::Describe(Fields& fields) {
  GroundStrip::Describe(fields);
  fields("shade", shade);
}

}  // namespace ember
