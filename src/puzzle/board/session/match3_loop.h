/// The town's systems that must keep running during a level: the loading screen, player data and saving, the lives
/// timer, rewards for videos, plugins, popups, event reactions and social requests. Their list belongs to the run and
/// goes with the loop, or at a forced reload.
///
/// A puzzle scene that is started without the town has no result bridge: the loop then adds one to itself, and makes
/// the popups' entities.
#pragma once

#include <memory>

#include "engine/assets/asset_ref.h"
#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "engine/scene/behaviour.h"

namespace ember {

class Contexts;
class GameConfigManager;
class InjectableCollection;
class LoadingScreen;
class PopupsDecompose;
class RunTimeData;
class SystemList;

class Match3Loop final : public Behaviour {
 public:
  /// `hub` is the scene's, for the rewards that only a level can pay.
  static std::unique_ptr<SystemList> CreateSystems(Contexts& contexts, const TemplateRef<ember::LoadingScreen>& screen,
                                                   Ref<RunTimeData> hub);
  /// Tears the list down and forgets what its reactive systems collected.
  static void StopAndClear();

  TemplateRef<ember::LoadingScreen> LoadingScreen;
  Ref<RunTimeData> RuntimeData;
  AssetRef<GameConfigManager> GameConfig;
  AssetRef<PopupsDecompose> PopupsConfig;
  Ref<ember::InjectableCollection> InjectableCollection;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

  static inline RunLocal<std::unique_ptr<SystemList>> _systems;
  Contexts* _contexts = nullptr;
};

}  // namespace ember
