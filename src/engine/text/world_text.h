/// A label that stands in the world and is sorted among the sprites. Its box is its node's rectangle; a node without a
/// size has the text aligned around its origin.
#pragma once

#include "engine/graphics/drawable.h"
#include "engine/text/text_block.h"

namespace ember {

class WorldText final : public Drawable, public TextBlock {
 public:
  Rgba color;
  /// The font size at which a letter is one unit of the world.
  float pixelsPerUnit = 100;

  void Draw(Painter& painter) const override;
  void Describe(Fields& fields) override;

 private:
  Rect TextArea() const override;
};

}  // namespace ember
