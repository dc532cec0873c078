/// Turns a folder of SVG files into atlas pages and `art/index.json`, as docs/content.md describes.
#pragma once

#include "bake/oven.h"

namespace ember::bake {

/// `palette` is the file of shared definitions, or empty for none.
void BakeArt(Oven& oven, const Path& folder, const Path& palette);

}  // namespace ember::bake
