/// The town's loop. It is loaded disabled, builds its systems (world_systems.h) when it is first enabled, and runs them
/// until the town is unloaded. Behind the puzzle only its reactive systems and its clean-up rest, so keep it outside
/// the scene master.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ecs/contexts/input_context.h"
#include "engine/assets/asset_ref.h"
#include "engine/entities/system.h"
#include "engine/routines/routine.h"
#include "engine/scene/behaviour.h"

namespace ember {

class Contexts;
class InjectableCollection;
class LoadingScreen;
class WorldLoop;

/// For a town that is loaded by itself: adds its other scenes, wakes them and starts the loop. While it is disabled,
/// the town sleeps until the scene switcher wakes it.
class AutoLoadScenes final : public Behaviour {
 public:
  std::vector<std::string> Scenes;
  Ref<ember::WorldLoop> WorldLoop;

  void Describe(Fields& fields) override;

 private:
  void OnStart() override;
  void WakeTown();
};

class WorldLoop final : public Behaviour {
 public:
  TemplateRef<ember::LoadingScreen> LoadingScreen;
  TemplateRef<> MusicPlayerPrefab;
  ember::SceneMasterComponent SceneMasterComponent;
  Ref<ember::InjectableCollection> InjectableCollection;

  /// Whether the systems run.
  bool IsInit() const { return _isInit; }

  // The listeners of the scene switcher's events.
  void EnabledWorlLoop();
  void ActivateAllSystems();
  void DeacticateAllSystems();

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override { Run(_systems.get()); }
  void OnLateUpdate() override { Run(_lateUpdateSystems.get()); }
  void OnPause(bool isPaused) override;
  void OnDestroy() override;

  Routine Build();
  void Run(SystemList* systems) const;
  void SetReacting(bool isReacting);

  Contexts* _contexts = nullptr;
  Ref<AutoLoadScenes> _autoLoadScenes;
  std::unique_ptr<SystemList> _systems;
  std::unique_ptr<SystemList> _lateUpdateSystems;
  bool _isInit = false;
  bool _isReacting = true;
};

}  // namespace ember
