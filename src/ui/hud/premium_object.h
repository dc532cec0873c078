/// An image that looks different, or goes away, while the premium benefits apply.
#pragma once

#include "engine/graphics/sprite_ref.h"
#include "ui/buttons/game_ui_injectable.h"

namespace ember {

class UiImage;

class PremiumObject final : public GameUIInjectable {
 public:
  SpriteRef premiumSprite;
  bool premiumDisable = false;

  void ApplyChanges();

  /// Also lists the action "ApplyChanges".
  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void AfterInjection() override;

  SpriteRef lastSprite;
  Ref<UiImage> image;
};

}  // namespace ember
