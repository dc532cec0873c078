/// Draws a laid-out text: all shadows, then all outlines, then the letters, so that no outline covers a neighbour.
#pragma once

#include "engine/core/math.h"

namespace ember {

class Painter;
class TextBlock;

struct TextPaint {
  /// The upper left corner of the text's box.
  Vec2 corner{0, 0};
  /// Of the letters. Its alpha fades outline and shadow too.
  Rgba color;
  bool isGrey = false;
  float restingPixelsPerUnit = 1;
};

void PaintGlyphs(Painter& painter, const TextBlock& block, const TextPaint& paint);

}  // namespace ember
