/// Makes one picture of the running game, at the display's size.
#pragma once

#include <cstdint>

namespace ember {

class Renderer;

struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;
};

/// Call it between ticks, as often or as rarely as wanted: it changes nothing in the game. A drawable's error is logged
/// and the others are still drawn.
FrameStats DrawFrame(Renderer& renderer);

/// How many pictures have been made in this run, for a developer's frame rate.
std::uint64_t PicturesDrawn();

}  // namespace ember
