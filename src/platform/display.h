/// The screen. Its coordinates are pixels from the lower left corner.
#pragma once

#include "engine/core/math.h"

namespace ember {

class Display {
 public:
  virtual ~Display() = default;

  virtual Vec2i Size() const = 0;
  /// The part that nothing covers.
  virtual Rect SafeArea() const { return {{0, 0}, Vec2(Size())}; }
};

}  // namespace ember
