/*
 * Passes a picture, a text and a size on to the widgets linked to one reward element. A setter
 * whose target is missing does nothing, so a layout may leave parts out.
 */
#include "economy/windows/reward_element.h"

#include "engine/scene/scene_fields.h"
#include "engine/widgets/layout/layout_source.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"

namespace ember {

void RewardElement::SetSprite(SpriteRef sprite) {
  if (imageElement) imageElement->sprite = sprite;
}

void RewardElement::SetText(std::string text) {
  if (textElement) textElement->text = std::move(text);
}

void RewardElement::SetSize(float width, float height) {
  if (LayoutItem* item = GetNode().Get<LayoutItem>()) {
    item->preferredWidth = width;
    item->preferredHeight = height;
  }
}

// The base call keeps the fields of `Behaviour` described along with these.
void RewardElement::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("imageElement", imageElement);
  fields("textElement", textElement);
  fields("moveRectTranform", moveRectTranform);
}

}  // namespace ember
