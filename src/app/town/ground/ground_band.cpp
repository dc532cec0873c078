#include "app/town/ground/ground_band.h"

#include <cmath>

#include "app/town/ground/ground_shape.h"
#include "engine/iso/iso_world.h"
#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

using Quad = std::array<PaintVertex, 4>;

/// `reach` is the painter's `VisibleReach`, asked once for all the quads.
void PaintIfVisible(Painter& painter, const std::optional<Rect>& reach, const SpriteRef& sprite, const Quad& quad) {
  Rect bounds{quad[0].position, quad[0].position};
  for (const PaintVertex& corner : quad) {
    bounds = {glm::min(bounds.min, corner.position), glm::max(bounds.max, corner.position)};
  }
  if (reach && !reach->Overlaps(bounds)) return;
  if (painter.IsVisible(bounds)) painter.Quads({.sprite = sprite}, quad);
}

}  // namespace

void GroundStrip::OnCreate() {
  const IsoProjection projection = IsoWorld::ProjectionAt(GetNode());
  const std::vector<Vec3> outline = GetNode().Require<GroundShape>().Outline();
  float cells = 0;
  for (std::size_t step = 0; step <= outline.size(); ++step) {
    const std::size_t index = step % outline.size();
    const Vec2 point(outline[index]);
    if (step > 0) cells += glm::distance(point, Vec2(outline[step - 1]));
    _ribs.push_back({projection.ToWorld({point, 0}), projection.ToWorld({point, -outline[index].z}),
                     projection.ToWorld({OutwardAt(outline, index), 0}), cells});
  }
  const float repeats = std::ceil(cells / length);
  for (Rib& rib : _ribs) rib.along *= repeats / cells;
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
  painter.SetTransform(Mat4(1));
  const std::optional<Rect> reach = painter.VisibleReach();
  auto from = across(_ribs.at(0));
  for (const Rib& rib : std::span(_ribs).subspan(1)) {
    const auto to = across(rib);
    PaintIfVisible(painter, reach, sprite, {from.first, to.first, to.second, from.second});
    from = to;
  }
}

float GroundBand::SwellAt(const Rib& rib) const {
  if (swell == 0) return 0;
  // A wave reaches each part of the shore at another time.
  constexpr double kWavesPerUnit = 0.07;
  const double phase = GameTime::Now() / swellSeconds + (rib.top.x + rib.top.y) * kWavesPerUnit;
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
    return color * Lerp(Rgba{}, shade, 0.5f + Normalized(rib.outward).x / 2);
  };
  painter.SetTransform(Mat4(1));
  const std::optional<Rect> reach = painter.VisibleReach();
  for (std::size_t index = 1; index < _ribs.size(); ++index) {
    const Rib& from = _ribs[index - 1];
    const Rib& to = _ribs[index];
    if (to.top.x <= from.top.x) continue;
    PaintIfVisible(painter, reach, sprite,
                   {{{from.top, {from.along, 1}, tint(from)},
                     {to.top, {to.along, 1}, tint(to)},
                     {to.foot, {to.along, 0}, tint(to)},
                     {from.foot, {from.along, 0}, tint(from)}}});
  }
}

void GroundWall::Describe(Fields& fields) {
  GroundStrip::Describe(fields);
  fields("shade", shade);
}

}  // namespace ember
