/// The goal panel's badge for the character booster: one picture while the booster is on, another while it is off.
#pragma once

#include "engine/core/ref.h"
#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class UiImage;

class Match3Targets final : public Behaviour {
 public:
  SpriteRef BoosterIcon;
  SpriteRef NoBoosterIcon;
  Ref<UiImage> image;
  Ref<Node> Moves;
  Ref<Node> Targets;

  void ActiveBooster(bool active);

  void Describe(Fields& fields) override;

 private:
  void OnStart() override;
  void FindImage();
};

}  // namespace ember
