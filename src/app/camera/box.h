/// A box along the axes.
#pragma once

#include "engine/core/math.h"

namespace ember {

class Fields;

struct Box {
  Vec3 center{0, 0, 0};
  /// Half the size.
  Vec3 extents{0, 0, 0};

  void Describe(Fields& fields);
};

}  // namespace ember
