/// Makes those managers of outside services that are still missing, one frame after its loop has started. They last for
/// the whole run.
#pragma once

#include "engine/assets/asset_ref.h"
#include "engine/entities/system.h"

namespace ember {

class Contexts;
class GameConfigManager;

class InitializePluginsSystem final : public System {
 public:
  /// The social network's manager needs `isStartScreen`, and the videos' needs a configuration as well.
  InitializePluginsSystem(Contexts& contexts, bool isStartScreen, AssetRef<GameConfigManager> gameConfig = {})
      : _contexts(contexts), _isStartScreen(isStartScreen), _gameConfig(std::move(gameConfig)) {}

  void Initialize() override;

 private:
  Contexts& _contexts;
  bool _isStartScreen;
  AssetRef<GameConfigManager> _gameConfig;
};

}  // namespace ember
