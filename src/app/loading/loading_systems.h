/// The systems around the scene switcher.
#pragma once

#include "ecs/contexts/input_context.h"
#include "engine/assets/asset_ref.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;
class LoadingScreen;

/// Makes the switcher and its screen, unless an earlier loop has.
class InitializeLoadingSystem final : public System {
 public:
  InitializeLoadingSystem(Contexts& contexts, TemplateRef<LoadingScreen> loadingScreen)
      : _contexts(contexts), _loadingScreen(std::move(loadingScreen)) {}

  void Initialize() override;

 private:
  Contexts& _contexts;
  TemplateRef<LoadingScreen> _loadingScreen;
};

/// Answers a `LoadScene` request by loading the town in place of the active scene.
class LoadGameSceneSystems final : public ReactiveSystem<InputEntity> {
 public:
  explicit LoadGameSceneSystems(Contexts& contexts);

 private:
  void React(const EntityList<InputEntity>& requests) override;

  Contexts& _contexts;
};

}  // namespace ember
