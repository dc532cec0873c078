/*
 * Finds the touch shapes under a world point. Shapes list themselves in `runningShapes` while
 * enabled; PickAll takes the point into each one's local space, asks its kind through
 * ContainsLocal, and sorts the hits by draw order for Pick to take the first.
 */
#include "engine/graphics/hit_shape.h"

#include <algorithm>

#include "engine/core/run_local.h"
#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

RunLocal<std::vector<HitShape*>> runningShapes;

}  // namespace

bool HitShape::Contains(Vec2 world) const {
  const Mat4& toWorld = GetNode().WorldMatrix();
  const glm::mat2 axes{Vec2(toWorld[0]), Vec2(toWorld[1])};
  // A node flattened to no area has no inverse, so its shape contains nothing.
  if (glm::determinant(axes) == 0) return false;
  // The offset comes off after the inverse, so it scales and turns too: at scale 2, an offset of 1
  // puts the centre 2 world units away.
  return ContainsLocal(glm::inverse(axes) * (world - Vec2(toWorld[3])) - offset);
}

DrawOrder HitShape::Order() const {
  for (const Drawable* drawable : GetNode().GetAllInChildren<Drawable>()) {
    if (drawable->IsRunning()) return DrawOrder::Of(*drawable);
  }
  return DrawOrder::Of(GetNode(), {}, 0);
}

void HitShape::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("offset", offset);
}

void HitShape::OnEnable() { runningShapes->push_back(this); }

void HitShape::OnDisable() { std::erase(*runningShapes, this); }

void HitBox::Describe(Fields& fields) {
  HitShape::Describe(fields);
  fields("size", size);
}

bool HitBox::ContainsLocal(Vec2 point) const { return Rect::Around({0, 0}, size).Contains(point); }

void HitCircle::Describe(Fields& fields) {
  HitShape::Describe(fields);
  fields("radius", radius);
}

bool HitCircle::ContainsLocal(Vec2 point) const { return glm::length(point) <= radius; }

void HitPolygon::Describe(Fields& fields) {
  HitShape::Describe(fields);
  fields("points", points);
}

// Inside means that a line from the point to the right crosses the outline an odd number of times.
bool HitPolygon::ContainsLocal(Vec2 point) const {
  bool isInside = false;
  for (std::size_t index = 0; index < points.size(); ++index) {
    const Vec2 from = points[index];
    const Vec2 to = points[(index + 1) % points.size()];
    // An end level with the point counts as below it, so a corner shared by two edges is not
    // crossed twice. Level edges are skipped, which keeps the division below from being by zero.
    if ((from.y > point.y) == (to.y > point.y)) continue;
    if (point.x < LerpUnclamped(from.x, to.x, (point.y - from.y) / (to.y - from.y))) isInside = !isInside;
  }
  return isInside;
}

std::vector<HitShape*> PickAll(Vec2 world, std::string_view layer) {
  struct Hit {
    DrawOrder order;
    HitShape* shape;
  };
  std::vector<Hit> hits;
  for (HitShape* shape : *runningShapes) {
    const bool isWanted = layer.empty() || shape->GetNode().layer == layer;
    if (isWanted && shape->Contains(world)) hits.push_back({shape->Order(), shape});
  }
  // Greatest order first; being stable, it leaves equal ones in the order they were enabled.
  std::ranges::stable_sort(hits, std::greater(), &Hit::order);

  std::vector<HitShape*> shapes;
  shapes.reserve(hits.size());
  for (const Hit& hit : hits) shapes.push_back(hit.shape);
  return shapes;
}

HitShape* Pick(Vec2 world, std::string_view layer) {
  const std::vector<HitShape*> shapes = PickAll(world, layer);
  return shapes.empty() ? nullptr : shapes.front();
}

}  // namespace ember
