/*
 * Converts between isometric and world coordinates, and finds a node's projection through its
 * parents or a list of the existing worlds.
 */
#include "engine/iso/iso_world.h"

#include "engine/core/run_local.h"
#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

// In order of creation, which erasing keeps, so the front is the oldest.
RunLocal<std::vector<const IsoWorld*>> worlds;

}  // namespace

Mat4 IsoProjection::Matrix() const {
  const Vec2 half = tileSize * 0.5f;
  return {Vec4(half.x, half.y, 0, 0), Vec4(-half.x, half.y, 0, 0), Vec4(0, 0, tileHeight, 0), Vec4(0, 0, 0, 1)};
}

Vec2 IsoProjection::ToWorld(Vec3 iso) const {
  return Vec2(iso.x - iso.y, iso.x + iso.y) * tileSize * 0.5f + Vec2(0, iso.z * tileHeight);
}

// Undoes ToWorld for height 0: with tiles of 2 by 1, (3, 1, 0) is seen at (2, 2), which gives (3,
// 1) again.
Vec2 IsoProjection::ToGround(Vec2 world) const {
  const Vec2 tiles = world / tileSize;
  return {tiles.y + tiles.x, tiles.y - tiles.x};
}

IsoProjection IsoWorld::ProjectionAt(const Node& node) {
  if (const auto* above = node.GetInParents<IsoWorld>()) return above->projection;
  return worlds->empty() ? IsoProjection() : worlds->front()->projection;
}

void IsoWorld::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("tileSize", projection.tileSize);
  fields("tileHeight", projection.tileHeight);
}

void IsoWorld::OnCreate() { worlds->push_back(this); }

void IsoWorld::OnDestroy() { std::erase(*worlds, this); }

}  // namespace ember
