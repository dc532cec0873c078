/// Steps that change the town's objects: another look, an animation of a look, and a short-lived object placed by one.
#pragma once

#include <string>

#include "app/town/objects/building_effect_controller.h"
#include "town/quests/director/quest_action_factory.h"

namespace ember {

class Contexts;

/// Gives a town object another look, animated, and goes on without waiting for the animation.
class ChangeSceneObjectStateAction final : public QuestPostActionDescription {
 public:
  std::string SceneObjectId;
  /// The template of the new look; "empty_prefab" takes the look away.
  std::string PrefabId;
  /// Played on the old look when it is taken away, else on the new one.
  Effects Effect = Effects::None;

  QuestActionType Type() const override { return QuestActionType::Sync; }
  void Describe(Fields& fields) override;
};

/// Plays a timeline of the registry on the object's look, and waits for it.
class PlayAnimationAction final : public QuestPostActionDescription {
 public:
  std::string SceneObjectId;
  std::string AnimationId;
  /// Hides the look once the animation is over.
  bool Disable = false;

  QuestActionType Type() const override { return QuestActionType::Async; }
  void Describe(Fields& fields) override;
};

/// Places an object where a town object stands, and takes it away again after a while; the step lasts as long.
class SpawnPrefabAction final : public QuestPostActionDescription {
 public:
  std::string PrefabId;
  float DestroyTime = 0;
  std::string PositionObjectId;
  /// Turns it as the ground's tiles are turned.
  bool RotateToWorld = true;

  QuestActionType Type() const override { return QuestActionType::Async; }
  void Describe(Fields& fields) override;
};

class ChangeSceneObjectStateDirectorFactory final : public SyncDirectoryFactory<ChangeSceneObjectStateAction> {
 public:
  explicit ChangeSceneObjectStateDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  void Apply(const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

/// An unknown object fails the step. An unknown timeline plays the registry's stand-in.
class PlayAnimationAsyncDirectorFactory final : public AsyncDirectorFactory<PlayAnimationAction> {
 public:
  explicit PlayAnimationAsyncDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

/// An unknown object or template fails the step.
class SpawnPrefabAsyncDirectorFactory final : public AsyncDirectorFactory<SpawnPrefabAction> {
 public:
  explicit SpawnPrefabAsyncDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

}  // namespace ember
