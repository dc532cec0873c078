/// Turns a folder of SVG files into atlas pages, as docs/content.md describes.
#pragma once

#include "bake/oven.h"

namespace ember::bake {

/// Returns the index. `palette` is the file of shared definitions, or empty for none.
Json BakeArt(Oven& oven, const Path& folder, const Path& palette);

}  // namespace ember::bake
