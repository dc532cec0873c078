/// What the town runs in each frame, and in which order.
#pragma once

#include <memory>

#include "engine/assets/asset_ref.h"
#include "engine/entities/system.h"

namespace ember {

class Contexts;
class LoadingScreen;

std::unique_ptr<SystemList> CreateWorldSystems(Contexts& contexts, const TemplateRef<LoadingScreen>& loadingScreen);
/// Those that run after everything has moved.
std::unique_ptr<SystemList> CreateLateWorldSystems(Contexts& contexts);

/// Installs the empty collections with which the town's scenes sign up as they wake.
void InstallTownCollections(Contexts& contexts);

}  // namespace ember
