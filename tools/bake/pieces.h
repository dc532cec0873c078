/// A large sprite that is mostly clear, such as the fog with the town cleared out of its middle, costs as much without
/// a GPU for each clear pixel that it covers as for a visible one. Such a sprite is drawn as the few rectangles that
/// hold all that shows.
#pragma once

#include <array>
#include <vector>

#include "bake/picture.h"

namespace ember::bake {

/// Texels around a spot that a filtered sample of it may take in: the four nearest of the page itself, or many more of
/// its smaller copies.
inline constexpr int kFilterReach = 1;
inline constexpr int kFilterReachOfCopies = 8;

/// Left, bottom, right and top, in shares of the picture with y up.
using Piece = std::array<double, 4>;

/// Rectangles that do not overlap and together hold every texel that a filtered sample may take in, other than wholly
/// clear ones; empty when they would save little. `hasCopies` when the sprite may be drawn from the smaller copies of
/// its page, whose samples reach further.
std::vector<Piece> PiecesOf(const Picture& picture, bool hasCopies);

}  // namespace ember::bake
