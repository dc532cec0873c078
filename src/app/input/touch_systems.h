/// The town's fingers as entities, and the pan. The mouse is finger 0, as the platform reports it.
///
/// A finger's entity lives from the frame in which it lands to the clean-up of the one in which it lifts. The camera's
/// entity has a `StartTouchPosition` for as long as a pan lasts.
#pragma once

#include <map>

#include "ecs/contexts/input_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;

/// Advances `Tick` in every pass, unless the input is paused.
class ProcessTick final : public System {
 public:
  explicit ProcessTick(Contexts& contexts) : _contexts(contexts) {}

  void Initialize() override;
  void Execute() override;
  void SetReacting(bool isReacting) override { _isReacting = isReacting; }

 private:
  Contexts& _contexts;
  /// Behind the puzzle no tick system hears the counter, which then only counts on.
  bool _isReacting = true;
};

/// The base of what runs once for each `Tick`: not during a pause, and not behind the puzzle.
class TickSystem : public ReactiveSystem<InputEntity> {
 protected:
  explicit TickSystem(Contexts& contexts);

  virtual void OnTick() = 0;

  Contexts& _contexts;

 private:
  void React(const EntityList<InputEntity>&) final { OnTick(); }
};

class InputSystem final : public TickSystem {
 public:
  explicit InputSystem(Contexts& contexts);

  /// Makes one for a finger that has none.
  InputEntity& GetEntity(int fingerId);

  void Cleanup() override;

 private:
  void OnTick() override;
  void Record(const Finger& finger);
  void EndPan();

  std::map<int, Ref<InputEntity>> _touchesCache;
  EntityGroup<InputEntity>& _touchUp;
};

/// Keeps the point that a single finger has grabbed under it.
class ScrollSystem final : public ReactiveSystem<InputEntity> {
 public:
  explicit ScrollSystem(Contexts& contexts);

 private:
  void React(const EntityList<InputEntity>& fingers) override;

  Contexts& _contexts;
};

}  // namespace ember
