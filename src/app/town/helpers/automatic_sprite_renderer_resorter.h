/// Draws the sprites below its node in order of height on the screen, every frame: the lower a sprite stands, the
/// later it is drawn, so a group of things that move among each other overlaps as it should.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"

namespace ember {

class SpriteRenderer;

class AutomaticSpriteRendererResorter final : public Behaviour {
 public:
  bool isWorking = true;

  /// The highest gets order 0.
  void Resort();

  void Describe(Fields& fields) override;

 private:
  void OnUpdate() override {
    if (isWorking) Resort();
  }

  /// Kept from frame to frame.
  std::vector<SpriteRenderer*> SpriteRenderers;
};

}  // namespace ember
