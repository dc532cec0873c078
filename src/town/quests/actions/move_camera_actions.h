/// Steps that fly the town's camera to a character or to a point of a town object, keeping its zoom. The story goes on
/// while the camera is still on its way.
#pragma once

#include <string>

#include "town/quests/director/quest_action_factory.h"

namespace ember {

class Contexts;

class MoveCameraToPositionAction final : public QuestPostActionDescription {
 public:
  /// The town object that holds the point.
  std::string TargetObjectId;
  /// The point among the object view's own.
  std::string LocalPointId = "Default";

  QuestActionType Type() const override { return QuestActionType::Async; }
  void Describe(Fields& fields) override;
};

class MoveCameraToCharacterAction final : public QuestPostActionDescription {
 public:
  /// Read by nothing.
  std::string TargetObjectId;
  std::string CharacterId = "Default";

  QuestActionType Type() const override { return QuestActionType::Async; }
  void Describe(Fields& fields) override;
};

/// The camera stays where it is for an unknown object or point.
class MoveCameraToPositionDirectorFactory final : public AsyncDirectorFactory<MoveCameraToPositionAction> {
 public:
  explicit MoveCameraToPositionDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

/// Looks at the character without following it, and brings it into the town first if need be.
class MoveCameraToCharacterDirectorFactory final : public AsyncDirectorFactory<MoveCameraToCharacterAction> {
 public:
  explicit MoveCameraToCharacterDirectorFactory(Contexts& contexts) : _contexts(contexts) {}

  Stream Create(QuestsEntity& questsEntity,
                const QuestPostActionDescription* questPostActionDescription) const override;

 private:
  Contexts& _contexts;
};

}  // namespace ember
