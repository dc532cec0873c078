/// A step of a levels-passing track: a small chest, shut until its step is reached, or the big chest of the step that
/// the event's button shows.
#pragma once

#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class UiImage;

class LevelsPassingRewardElement final : public Behaviour {
 public:
  Ref<UiImage> mainImage;
  SpriteRef smallCloseSprite;
  SpriteRef smallOpenSprite;
  SpriteRef bigSprite;
  /// Sides of the square picture, in pixels.
  int smallWidth = 0;
  int bigWidth = 0;

  void SetSmallState(bool open);
  void SetBigState();

  void Describe(Fields& fields) override;

 private:
  void Show(const SpriteRef& sprite, int width);
};

}  // namespace ember
