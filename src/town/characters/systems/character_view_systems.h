/// The systems that carry a character's entity over to its view: where it has been, which way it faces, whether it
/// walks or sits, where its head looks, and whether it is still there.
#pragma once

#include "app/input/touch_systems.h"
#include "ecs/contexts/characters_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

/// While a character walks, keeps its last two places in `PreviousPosition` and `Position`.
class SyncPositionSystem final : public TickSystem {
 public:
  explicit SyncPositionSystem(Contexts& contexts);

  void Initialize() override { OnTick(); }

 private:
  void OnTick() override;

  EntityGroup<CharactersEntity>& _walking;
};

/// Turns the view to the way the character faces; the height of the facing does not count.
class SyncRotationSystem final : public ReactiveSystem<CharactersEntity> {
 public:
  explicit SyncRotationSystem(Contexts& contexts);

 private:
  bool Accepts(const CharactersEntity& entity) const override;
  void React(const EntityList<CharactersEntity>& entities) override;
};

/// The animator's walk flag and speed.
class SwitchWalkAnimationSystem final : public ReactiveSystem<CharactersEntity> {
 public:
  explicit SwitchWalkAnimationSystem(Contexts& contexts);

  void Initialize() override;

 private:
  void React(const EntityList<CharactersEntity>& entities) override;
  void Switch(const CharactersEntity& character) const;

  Contexts& _contexts;
};

/// The animator's sit flag.
class SwitchSitAnimationSystem final : public ReactiveSystem<CharactersEntity> {
 public:
  explicit SwitchSitAnimationSystem(Contexts& contexts);

 private:
  bool Accepts(const CharactersEntity& entity) const override { return entity.hasCharacterView(); }
  void React(const EntityList<CharactersEntity>& entities) override;

  Contexts& _contexts;
};

/// Faces a character the way it has just moved; one that stood still keeps its facing.
class RotateCharacterAlongPathSystem final : public ReactiveSystem<CharactersEntity> {
 public:
  explicit RotateCharacterAlongPathSystem(Contexts& contexts);

 private:
  bool Accepts(const CharactersEntity& entity) const override;
  void React(const EntityList<CharactersEntity>& entities) override;
};

/// Removes the characters flagged `Destroy`, with what they were doing.
class DestroyCharacterSystem final : public ReactiveSystem<CharactersEntity> {
 public:
  explicit DestroyCharacterSystem(Contexts& contexts);

 private:
  bool Accepts(const CharactersEntity& entity) const override { return entity.hasCharacterView(); }
  void React(const EntityList<CharactersEntity>& entities) override;

  Contexts& _contexts;
};

/// Turns the head of a character that looks to the camera, over its animation, unless it faces away.
class LookToCameraSystem final : public TickSystem {
 public:
  explicit LookToCameraSystem(Contexts& contexts);

 private:
  void OnTick() override;

  EntityGroup<CharactersEntity>& _lookers;
};

}  // namespace ember
