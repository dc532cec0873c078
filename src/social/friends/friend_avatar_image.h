/// Shows a friend's picture, as the social network sent it, over the whole of its node's rectangle. With none it shows
/// nothing.
#pragma once

#include <memory>

#include "engine/widgets/ui_graphic.h"

namespace ember {

class DynamicTexture;

class FriendAvatarImage final : public UiGraphic {
 public:
  std::shared_ptr<DynamicTexture> texture;

 private:
  void PaintGraphic(Painter& painter, const Ink& ink) const override;
};

}  // namespace ember
