/// Puts a character onto a bench at once, facing the way the bench does, and plays its sit animation. The action is
/// over when the animation has played.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "town/characters/actions/action_processor.h"
#include "town/characters/actions/targeted_action_description.h"
#include "town/characters/direction.h"

namespace ember {

class Contexts;

class JumpToBenchActionDescription final : public ITargetedActionDescription {
 public:
  std::string TargetPointId;
  std::string LocalPointId = "Default";
  std::string SitAnimationName;
  /// Only the four diagonal directions are benches' own.
  Direction BenchDirection = Direction::NorthEast;

  std::shared_ptr<SceneObject> GetTarget() const override;
  std::string ToString() const override;
  void Describe(Fields& fields) override;
};

class JumpToBenchActionProcessor final : public ActionProcessor<JumpToBenchActionDescription> {
 public:
  explicit JumpToBenchActionProcessor(Contexts& contexts) : _contexts(contexts) {}

  /// The facing of a character on a bench of that direction.
  static Vec3 BenchForward(Direction direction);

 private:
  /// Fails for a bench, point or animation that is not there.
  Stream Play(AIEntity& entity, std::shared_ptr<const JumpToBenchActionDescription> description) override;
  std::string WrongClassMessage() const override { return "JumpToBenchActionDescription"; }

  Contexts& _contexts;
};

}  // namespace ember
