#pragma once

// Without a GPU, a draw call whose triangles sample both a page and its smaller copies samples both textures for every
// pixel, which costs about a third more than sampling one. Its triangles can be drawn in runs that each sample one of
// them, in their order, for a draw call a run. A call costs the driver about as much as sampling the second texture
// over a hundredth of the screen, so runs smaller than that are not drawn apart: those in a row share a call that
// samples both, between the larger runs on either side.

#include "platform/renderer.h"

namespace ember {

/// Most runs of a draw call that is cut.
constexpr int kMostCopiesRuns = 8;
/// A run that covers less of the screen than this does not take a draw call of its own.
constexpr float kLeastCopiesRunScreens = 0.01f;

/// Cuts the draw calls of `list` that sample both a page and its copies into runs of triangles that sample one of them,
/// as long as the list keeps to `mostCalls` draw calls in all. Runs in a row that each cover less than
/// `kLeastCopiesRunScreens` are drawn together, so that no picture takes more calls than one run a call would; a call
/// of more than `kMostCopiesRuns` runs stays whole.
void CutIntoCopiesRuns(DrawList& list, int mostCalls);

}  // namespace ember
