/// An action that leads its character to a town object. When that object changes its look, the characters on their
/// way to it are stopped.
#pragma once

#include <memory>

#include "town/characters/character_action_description.h"

namespace ember {

class SceneObject;

class ITargetedActionDescription : public ICharacterActionDescription {
 public:
  /// Null when the town has no such object.
  virtual std::shared_ptr<SceneObject> GetTarget() const = 0;
};

}  // namespace ember
