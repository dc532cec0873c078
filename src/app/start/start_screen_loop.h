/// The short list of systems that runs under the start screen: it loads the player and makes the lasting services. An
/// app that the server finds too old gets none of it.
#pragma once

#include <memory>

#include "engine/assets/asset_ref.h"
#include "engine/core/ref.h"
#include "engine/entities/system.h"
#include "engine/scene/behaviour.h"

namespace ember {

class Contexts;
class GameConfigManager;
class InjectableBehavour;
class LoadingScreen;

class StartScreenLoop final : public Behaviour {
 public:
  TemplateRef<ember::LoadingScreen> LoadingScreen;
  Ref<ember::InjectableBehavour> InjectableBehavour;
  AssetRef<GameConfigManager> gameConfig;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  std::unique_ptr<SystemList> CreateSystems(Contexts& contexts) const;

  std::unique_ptr<SystemList> Systems;
};

}  // namespace ember
