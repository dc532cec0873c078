/// Walks a character to a point of a town object: off its seat first if it sits, cell by cell along the path that
/// the walk grids allow, with its walk animation looping meanwhile, and onto the seat at the end when asked and the
/// point is one to sit on. The action is over when the character has arrived (and sat down).
///
/// Cancelling the action does not stop a walk under way: it runs to its end, frees the cells under the walker and
/// stops the animation. Only a later walk of the same character stops it early, and then that one takes over.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/animation/tweens/tween.h"
#include "engine/core/math.h"
#include "town/characters/actions/action_processor.h"
#include "town/characters/actions/targeted_action_description.h"

namespace ember {

class CharactersEntity;
class Contexts;
class IsoObject;
class PointViewInstance;

class MoveDescription final : public ITargetedActionDescription {
 public:
  static constexpr float kDefaultSpeed = 2;

  /// The town object to go to, and which of its points.
  std::string TargetPointId;
  std::string LocalPointId = "Default";
  /// The character's walk animation; none when empty.
  std::string MoveName;
  /// Isometric units a second.
  float Speed = kDefaultSpeed;
  /// The camera follows the walker.
  bool Follow = false;
  /// Sits down at the end when the target is a point to sit on.
  bool SitIfCan = false;
  /// Straight there, through whatever stands in the way.
  bool IgnorePathfinding = false;
  /// Faster while much of the way is left, in place of `Speed`.
  bool AdaptiveSpeed = false;
  /// Speeds up every step but the last one onto the point; 0 or less counts as 1.
  float CommonSpeedCoeff = 1;

  std::shared_ptr<SceneObject> GetTarget() const override;
  std::string ToString() const override;
  /// Keeps the target, speed, following and sitting; the rest as new.
  std::shared_ptr<MoveDescription> Clone() const;

  void Describe(Fields& fields) override;
};

class MoveActionProcessor final : public ActionProcessor<MoveDescription> {
 public:
  /// Every point of a path walk lies this much below its cell, so that the walker stands inside the cell's box.
  static constexpr Vec3 kOffset{0.2f, 0.2f, 0};
  /// A character nearer than this to its target does not walk.
  static constexpr float kIgnoreMoveThreshold = 0.85f;

  explicit MoveActionProcessor(Contexts& contexts) : _contexts(contexts) {}

  /// The whole action, for the request's character.
  Stream MoveToPointByPath(AIEntity& entity, std::shared_ptr<const MoveDescription> moveDescription);
  /// The walk alone.
  Stream GoTo(CharactersEntity& character, std::shared_ptr<const MoveDescription> moveDescription);

  /// 4 for more than 7 cells left, 3 for more than 3, 2 for more than 1, else 1.
  static float CalculateAdaptiveSpeed(float distanceLeft);
  static void SetAnimation(CharactersEntity& character, const std::string& moveAnimation, bool isStart,
                           float speedCoeff);
  static Stream JumpOff(CharactersEntity& character);
  static Stream JumpTo(CharactersEntity& character, PointViewInstance& pointViewInstance);

 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const MoveDescription> description) override {
    return MoveToPointByPath(entity, std::move(description));
  }
  std::string WrongClassMessage() const override { return "MoveDescription"; }

  /// The current walk of each character.
  std::unordered_map<const CharactersEntity*, TweenSequence> characterMoves;
  Contexts& _contexts;
};

}  // namespace ember
