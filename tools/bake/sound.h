/// Turns a folder of ABC scores and sox recipes into sound files and `sound/index.json`, as docs/content.md describes.
#pragma once

#include "bake/oven.h"

namespace ember::bake {

void BakeSound(Oven& oven, const Path& folder, const Path& soundFont);

}  // namespace ember::bake
