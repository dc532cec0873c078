#pragma once

// Without a GPU, a draw call whose triangles sample both a page and its smaller copies samples both textures for every
// pixel, which costs about a third more than sampling one. Its triangles can be drawn in runs that each sample one of
// them, in their order, for a draw call a run.

#include "platform/renderer.h"

namespace ember {

/// Most runs that one draw call is cut into.
constexpr int kMostCopiesRuns = 8;

/// Cuts the draw calls of `list` that sample both a page and its copies into runs of triangles that sample one of them,
/// as long as the list keeps to `mostCalls` draw calls in all; a call that would need more than `kMostCopiesRuns`
/// stays whole.
void CutIntoCopiesRuns(DrawList& list, int mostCalls);

}  // namespace ember
