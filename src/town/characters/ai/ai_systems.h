/// The systems of the characters' actions. Characters take a new action, or ask for reactions, only on ticks that are
/// a multiple of `SimulationParameters::ActionTickInterval`.
#pragma once

#include "app/input/touch_systems.h"
#include "ecs/contexts/characters_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

/// Makes the factory, with every processor, and the simulation parameters.
class InitalizeActionFactorySystem final : public System {
 public:
  explicit InitalizeActionFactorySystem(Contexts& contexts) : _contexts(contexts) {}

  void Initialize() override;

 private:
  Contexts& _contexts;
};

/// Flags the request `Finished` once its run has ended, and frees its character.
class CheckActionFinishSystem final : public TickSystem {
 public:
  explicit CheckActionFinishSystem(Contexts& contexts);

 private:
  void OnTick() override;

  EntityGroup<CharactersEntity>& _busy;
};

/// Asks for reactions for each idle character with nothing queued, while no story task plays and no popup but the
/// building choice is open.
class StartDefaultCharacterBehaviourSystem final : public TickSystem {
 public:
  explicit StartDefaultCharacterBehaviourSystem(Contexts& contexts);

 private:
  void OnTick() override;

  EntityGroup<CharactersEntity>& _idle;
};

/// Gives each idle character one of its most urgent requests, and drops the rest.
class ChangeCurrentActionSystem final : public TickSystem {
 public:
  explicit ChangeCurrentActionSystem(Contexts& contexts);

 private:
  void OnTick() override;

  EntityGroup<CharactersEntity>& _idle;
};

/// Starts each new current action. At the end of the loop it cancels those still running.
class StartActionSystem final : public ReactiveSystem<CharactersEntity> {
 public:
  explicit StartActionSystem(Contexts& contexts);

  void TearDown() override;

 private:
  void React(const EntityList<CharactersEntity>& entities) override;

  Contexts& _contexts;
};

}  // namespace ember
