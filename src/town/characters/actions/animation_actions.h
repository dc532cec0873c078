/// Actions that play a character's timelines: once or a number of times, or in a loop that goes on after the action.
#pragma once

#include <string>

#include "engine/assets/asset_ref.h"
#include "town/characters/actions/action_processor.h"

namespace ember {

class Contexts;
class TimelineAsset;
struct CharacterDescription;

class AnimationDescription final : public ICharacterActionDescription {
 public:
  bool LookToCamera = false;
  std::string AnimationName;
  int Repeat = 1;
  float Speed = 1;
  bool Sit = false;
  float CommonCoeffSpeed = 1;

  std::string ToString() const override;
  void Describe(Fields& fields) override;
};

class AnimationLoopDescription final : public ICharacterActionDescription {
 public:
  bool LookToCamera = false;
  std::string AnimationName;
  /// Starts the loop, or stops whatever the character plays.
  bool State = false;
  bool Sit = false;
  float CommonCoeffSpeed = 1;

  std::string ToString() const override;
  void Describe(Fields& fields) override;
};

class CharacterDescriptionHelper final {
 public:
  /// The first of the character's timelines with exactly that name, or none.
  static AssetRef<TimelineAsset> GetAnimation(const CharacterDescription& characterDescription, std::string_view name);
};

/// Plays the timeline `Repeat` times, then stops looking to the camera. Sitting and the speed stay as set.
class AnimationActionProcessor final : public ContextActionProcessor<AnimationDescription> {
 public:
  using ContextActionProcessor::ContextActionProcessor;

 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const AnimationDescription> description) override;
};

/// Completes at once, leaving the loop playing.
class AnimationLoopActionProcessor final : public ContextActionProcessor<AnimationLoopDescription> {
 public:
  using ContextActionProcessor::ContextActionProcessor;

 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const AnimationLoopDescription> description) override;
};

}  // namespace ember
