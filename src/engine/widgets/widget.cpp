#include "engine/widgets/widget.h"

namespace ember {

bool Covers(const Node& node, Vec2 world) {
  if (!node.LocalRect().Contains(Vec2(node.ToLocal({world, node.Position().z})))) return false;
  const Vec3 scale = node.WorldScale();
  return scale.x != 0 && scale.y != 0;
}

}  // namespace ember
