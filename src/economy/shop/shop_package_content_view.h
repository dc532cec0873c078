/// One content of a shop item: a booster's picture and how many of it come with the product.
#pragma once

#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class UiImage;
class UiText;

class ShopPackageContentView final : public Behaviour {
 public:
  Ref<UiText> _amount;
  Ref<UiImage> _image;

  /// "x3".
  void SetContentInfo(SpriteRef sprite, int amount);

  void Describe(Fields& fields) override;
};

}  // namespace ember
