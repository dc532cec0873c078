/// The town's buildings in the world loop: their entities and saved looks, and the panel on which the player chooses a
/// building's look. A tap on a building opens the panel at the options' prices; a tap on an option shows it on the
/// building at once; approving pays for the look shown and keeps it, cancelling puts back the look from before.
///
/// A look that is shown but not yet paid for is never saved: while the panel is open the save keeps the look from
/// before (see `SceneObjectHelper::CreateSceneState`).
#pragma once

#include "ecs/contexts/buildings_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;

/// Makes the entities of the buildings of every scene loaded so far, and forgets the scenes when the town ends.
class InitializeBuildingsSystem final : public System {
 public:
  explicit InitializeBuildingsSystem(Contexts& contexts) : _contexts(contexts) {}

  void Initialize() override;
  void TearDown() override;

 private:
  Contexts& _contexts;
};

/// Shows the saved looks at the start, and again whenever the saved town is replaced.
class UpdateBuildingStateSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  explicit UpdateBuildingStateSystem(Contexts& contexts);

  void Initialize() override;

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;
  void Restore();

  Contexts& _contexts;
};

/// Fills the panel with the options of the building that it was given, and remembers the building's look.
class UpdateChoseBuildingPanelSystem final : public ReactiveSystem<GameUIEntity> {
 public:
  explicit UpdateChoseBuildingPanelSystem(Contexts& contexts);

 private:
  void React(const EntityList<GameUIEntity>& entities) override;

  Contexts& _contexts;
};

/// Shows the option tapped on the building, and marks it.
class ChoseBuildingOptionClickSystem final : public ReactiveSystem<GameUIEntity> {
 public:
  explicit ChoseBuildingOptionClickSystem(Contexts& contexts);

  void Cleanup() override;

 private:
  void React(const EntityList<GameUIEntity>& entities) override;

  Contexts& _contexts;
};

/// Marks the building under a touch that begins.
class BuidingClickSystem final : public ReactiveSystem<InputEntity> {
 public:
  explicit BuidingClickSystem(Contexts& contexts);

 private:
  bool Accepts(const InputEntity& entity) const override { return entity.hasTouchPosition(); }
  void React(const EntityList<InputEntity>& entities) override;

  Contexts& _contexts;
};

/// Opens the panel, at the options' prices, for the building that was tapped.
class ReplaceBuildingAfterInstallSystem final : public ReactiveSystem<BuildingsEntity> {
 public:
  explicit ReplaceBuildingAfterInstallSystem(Contexts& contexts);

  void Cleanup() override;

 private:
  void React(const EntityList<BuildingsEntity>& entities) override;

  Contexts& _contexts;
};

/// Keeps the look shown when the player approves: pays its price unless the choice is free, and closes the panel. Too
/// few coins leave the panel open. An approval stays set until the panel closes, so it is answered only once.
class PayForBuildingAndClosePanelSystem final : public ReactiveSystem<GameUIEntity> {
 public:
  explicit PayForBuildingAndClosePanelSystem(Contexts& contexts);

 private:
  void React(const EntityList<GameUIEntity>& entities) override;

  Contexts& _contexts;
};

/// Puts the look from before back and closes the panel.
class CancelBuildingClosePanelSystem final : public ReactiveSystem<GameUIEntity> {
 public:
  explicit CancelBuildingClosePanelSystem(Contexts& contexts);

 private:
  bool Accepts(const GameUIEntity& entity) const override { return entity.isCancel(); }
  void React(const EntityList<GameUIEntity>& entities) override;

  Contexts& _contexts;
};

/// Lifts the blackouts of the places opened so far, whenever that list changes.
class ReopenSceneSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  explicit ReopenSceneSystem(Contexts& contexts);

 private:
  bool Accepts(const PlayerDataEntity& entity) const override { return entity.hasOpenedScene(); }
  void React(const EntityList<PlayerDataEntity>& entities) override;

  Contexts& _contexts;
};

}  // namespace ember
