/*
 * Shows a step as a small shut, small open or big chest by changing the sprite and the size of one
 * picture together.
 */
#include "events/popups/levels_passing_reward_element.h"

#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"

namespace ember {

void LevelsPassingRewardElement::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("mainImage", mainImage);
  fields("smallCloseSprite", smallCloseSprite);
  fields("smallOpenSprite", smallOpenSprite);
  fields("bigSprite", bigSprite);
  fields("smallWidth", smallWidth);
  fields("bigWidth", bigWidth);
}

void LevelsPassingRewardElement::SetSmallState(bool open) {
  Show(open ? smallOpenSprite : smallCloseSprite, smallWidth);
}

void LevelsPassingRewardElement::SetBigState() { Show(bigSprite, bigWidth); }

// The node gets equal sides, so a width of 80 makes it 80 by 80; without a picture, nothing
// changes.
void LevelsPassingRewardElement::Show(const SpriteRef& sprite, int width) {
  if (!mainImage) return;
  mainImage->sprite = sprite;
  const auto side = static_cast<float>(width);
  mainImage->GetNode().SetSize(Vec2(side, side));
}

}  // namespace ember
