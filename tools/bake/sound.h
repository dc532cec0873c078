/// Turns a folder of ABC scores and sox recipes into sound files, as docs/content.md describes.
#pragma once

#include "bake/oven.h"

namespace ember::bake {

/// Returns the index.
Json BakeSound(Oven& oven, const Path& folder, const Path& soundFont);

}  // namespace ember::bake
