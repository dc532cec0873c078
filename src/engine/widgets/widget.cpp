/*
 * Tests a point in the node's own space, and rejects a node whose world scale is zero in x or y.
 */
#include "engine/widgets/widget.h"

namespace ember {

bool Covers(const Node& node, Vec2 world) { return CoversLocal(node, node.ToLocal({world, node.Position().z})); }

bool CoversLocal(const Node& node, Vec3 local) {
  if (!node.LocalRect().Contains(Vec2(local))) return false;
  const Vec3 scale = node.WorldScale();
  return scale.x != 0 && scale.y != 0;
}

}  // namespace ember
