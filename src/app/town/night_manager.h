/// Blends the night over the picture of the town's camera.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

// TODO(#6): the night's camera, and the change between day and night.
class NightManager final : public Behaviour {};

}  // namespace ember
