/// Changes of scene as streams. Each change is asked for on subscribing, ticks once when it is done, and completes.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/streams/stream.h"

namespace ember {

Stream SceneLoad(std::string name, LoadMode mode);
Stream SceneUnload(std::string name);
/// Adds those that are not loaded now, one after the other.
Stream MissingScenesLoad(const std::vector<std::string>& names);

}  // namespace ember
