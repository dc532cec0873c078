/// Actions that turn a character: toward another character, a point of a town object, a direction, or its head to the
/// camera. The view systems carry the facing over to the view.
#pragma once

#include <string>

#include "town/characters/actions/action_processor.h"
#include "town/characters/direction.h"

namespace ember {

class Contexts;

class LookAtCharacterAction final : public ICharacterActionDescription {
 public:
  std::string TargetCharacterId;
  /// Kept in the data; the turn is made once.
  bool Follow = false;

  std::string ToString() const override;
  void Describe(Fields& fields) override;
};

class LookAtSceneObjectAction final : public ICharacterActionDescription {
 public:
  std::string PositionObjectId;
  std::string PointId = "Default";
  /// Kept in the data; the turn is made once.
  bool Follow = false;

  std::string ToString() const override;
  void Describe(Fields& fields) override;
};

class LookToCameraAction final : public ICharacterActionDescription {
 public:
  bool Locked = true;

  void Describe(Fields& fields) override;
};

class LookToDirectionAction final : public ICharacterActionDescription {
 public:
  ember::Direction Direction = ember::Direction::NorthEast;

  std::string ToString() const override;
  void Describe(Fields& fields) override;
};

class LookAtCharacterActionProcessor final : public ContextActionProcessor<LookAtCharacterAction> {
 public:
  using ContextActionProcessor::ContextActionProcessor;

 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const LookAtCharacterAction> description) override;
  std::string WrongClassMessage() const override { return "questPostActionDescription"; }
};

class LookAtSceneObjectActionProcessor final : public ContextActionProcessor<LookAtSceneObjectAction> {
 public:
  using ContextActionProcessor::ContextActionProcessor;

 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const LookAtSceneObjectAction> description) override;
};

class LookToCameraActionProcessor final : public ActionProcessor<LookToCameraAction> {
 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const LookToCameraAction> description) override;
};

class LookToDirectionActionProcessor final : public ActionProcessor<LookToDirectionAction> {
 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const LookToDirectionAction> description) override;
};

}  // namespace ember
