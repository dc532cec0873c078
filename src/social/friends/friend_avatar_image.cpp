#include "social/friends/friend_avatar_image.h"

#include <utility>

#include "engine/graphics/painter.h"
#include "engine/graphics/texture.h"
#include "engine/scene/node.h"

namespace ember {

void FriendAvatarImage::PaintGraphic(Painter& painter, const Ink& ink) const {
  if (!texture) return;
  Brush brush;
  brush.texture = texture.get();
  brush.isGrey = ink.isGrey;
  Rect area = GetNode().LocalRect();
  // The rows of the picture run from the top down, and uv's rows from the bottom up.
  std::swap(area.min.y, area.max.y);
  painter.Fill(brush, area, ink.color);
}

}  // namespace ember
