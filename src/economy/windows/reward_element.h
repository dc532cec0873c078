/// One reward in a window: its picture, its line of text, and the rectangle from which its icons fly.
#pragma once

#include <string>

#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class UiImage;
class UiText;

class RewardElement final : public Behaviour {
 public:
  Ref<UiImage> imageElement;
  Ref<UiText> textElement;
  Ref<Node> moveRectTranform;

  void SetSprite(SpriteRef sprite);
  void SetText(std::string text);
  /// Asks a layout for this size, when the node has a `LayoutItem`.
  void SetSize(float width, float height);

  const Ref<UiImage>& ImageElement() const { return imageElement; }
  const Ref<UiText>& TextElement() const { return textElement; }
  const Ref<Node>& MoveRectTranform() const { return moveRectTranform; }

  void Describe(Fields& fields) override;
};

}  // namespace ember
