/*
 * Turns a row of points into a band of joined quads, and keeps the row that a moving node leaves
 * behind. A line hands over its own points; a trail gathers marks at each late update and hands
 * them over newest first. PaintThrough then measures the row and places width, colour and sprite
 * by the share of the distance.
 */
#include "engine/animation/particles/ribbons.h"

#include <algorithm>
#include <array>

#include "engine/data/field_types.h"

namespace ember {
namespace {

/// From a point to the left edge of a band of width 2, longer at a corner so that the band keeps its width.
Vec2 EdgeOffset(const std::vector<Vec2>& points, std::size_t index) {
  constexpr float kLongestCorner = 2;
  const Vec2 in = index > 0 ? Normalized(points[index] - points[index - 1]) : Vec2(0);
  const Vec2 out = index + 1 < points.size() ? Normalized(points[index + 1] - points[index]) : Vec2(0);
  const Vec2 along = Normalized(in + out);
  // The cosine of half the turn, or 1 at the ends of the row, where in or out is zero. A
  // right-angled corner gives about 0.71, so the offset grows to 1.41; the floor of 0.5 stops it
  // at 2.
  const float narrowing = std::max({glm::dot(along, in), glm::dot(along, out), 1 / kLongestCorner});
  return Vec2(-along.y, along.x) / narrowing;
}

}  // namespace

void Ribbon::Describe(Fields& fields) {
  Drawable::Describe(fields);
  fields("sprite", sprite);
  fields("blend", blend);
  fields("width", width);
  fields("widthAlong", widthAlong);
  fields("colors", colors);
}

void Ribbon::PaintThrough(Painter& painter, std::vector<Vec2> points, float widthScale) const {
  const auto isSame = [](Vec2 a, Vec2 b) { return IsNear({a, 0}, {b, 0}); };
  // Neighbours at one place would give a segment without direction and, if all points coincide, a
  // total length of zero to divide by below.
  points.erase(std::unique(points.begin(), points.end(), isSame), points.end());
  if (points.size() < 2) return;
  std::vector<float> distances{0};
  for (std::size_t i = 1; i < points.size(); ++i) {
    distances.push_back(distances.back() + glm::distance(points[i - 1], points[i]));
  }

  const Brush brush{.sprite = sprite, .blend = blend};
  std::array<PaintVertex, 4> quad;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Points at distances 0, 1 and 4 get the shares 0, 0.25 and 1.
    const float share = distances[i] / distances.back();
    const Vec2 edge = EdgeOffset(points, i) * (width * widthScale * widthAlong.At(share) / 2);
    const Rgba color = colors.At(share);
    // The last two corners move to the outer slots and the new ones go between them, so
    // neighbouring quads share an edge without a gap. The first point merely fills the slots,
    // hence no quad for it.
    quad = {quad[1], {points[i] - edge, {share, 0}, color}, {points[i] + edge, {share, 1}, color}, quad[2]};
    if (i > 0) painter.Quads(brush, quad);
  }
}

void LineRibbon::Describe(Fields& fields) {
  Ribbon::Describe(fields);
  fields("points", points);
}

void TrailRibbon::Describe(Fields& fields) {
  Ribbon::Describe(fields);
  fields("time", time);
}

void TrailRibbon::OnLateUpdate() {
  const double now = GameTime::Now();
  const Vec2 place = GetNode().Position();
  std::erase_if(_marks, [&](const Mark& mark) { return now - mark.time > time; });
  // A node at rest renews its last mark instead of piling up equal ones. The older marks run out
  // meanwhile, until one point is left and nothing is drawn. While game time stands still, the
  // newest place replaces the last.
  if (!_marks.empty() && (_marks.back().place == place || _marks.back().time == now)) _marks.pop_back();
  _marks.push_back({place, now});
}

void TrailRibbon::Draw(Painter& painter) const {
  std::vector<Vec2> points;
  for (auto mark = _marks.rbegin(); mark != _marks.rend(); ++mark) points.push_back(mark->place);
  // The marks are in the world already, so the node's transform must not apply again. The width
  // then loses the node's scale, which is why it is passed along.
  painter.SetTransform(Mat4(1));
  PaintThrough(painter, std::move(points), std::abs(GetNode().WorldScale().y));
}

}  // namespace ember
