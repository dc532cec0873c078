/// Makes one picture of the running game, at the display's size.
#pragma once

#include <cstdint>

namespace ember {

class Drawable;
class Renderer;

struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;
};

/// Call it between ticks, as often or as rarely as wanted: it changes nothing in the game. A drawable's error is logged
/// and the others are still drawn.
FrameStats DrawFrame(Renderer& renderer);

/// Has the next picture bring in ahead the pages that the drawable would need drawn `growth` times as large as it is
/// now, about its node: for one that a tween is about to take past the size that it has, such as one that springs up
/// beyond its size and settles, whose first sight that large would otherwise load them. Only what would show on the
/// screen counts. Asked for in a tick that no picture follows soon, as the sprite catalogue has it, it is forgotten.
void ForeseeGrowth(Drawable& drawable, float growth);

/// How many pictures have been made in this run, for a developer's frame rate.
std::uint64_t PicturesDrawn();

}  // namespace ember
