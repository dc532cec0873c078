/// Without a GPU a clear pixel costs as much as any other, and half of an isometric sprite's rectangle is clear. Such a
/// sprite is drawn as a polygon instead: its rectangle with the corners cut off along the ground's axes.
#pragma once

#include <array>
#include <vector>

#include "bake/picture.h"

namespace ember::bake {

/// Convex, in shares of the picture with y up.
using Outline = std::vector<std::array<double, 2>>;

/// At most eight corners around all that is visible; empty when that would save little.
Outline OutlineOf(const Picture& picture);

}  // namespace ember::bake
