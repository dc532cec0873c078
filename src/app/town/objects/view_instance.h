/// One look of a town object, at the top of a template. It can bring its sprites in, or take them away, one by one.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "town/characters/direction.h"

namespace ember {

class LocalPoint;
class SpriteRenderer;
class TimelineDirector;
class TweenSequence;

/// `InvertScale` makes a view vanish, the others make it appear.
enum class AnimationType { Drop, Scale, ScaleAndDrop, InvertScale };

class ViewInstance : public Behaviour {
 public:
  /// The id of the look that an object has until the player changes it.
  static constexpr const char* kDefaultId = "default";

  std::string Id = kDefaultId;
  /// All below its node, unless data lists some.
  std::vector<Ref<LocalPoint>> LocalPoints;
  AnimationType animationType = AnimationType::Drop;
  /// Plays the particles below each sprite when that has finished moving.
  bool particlesOnComplete = false;
  /// Seconds from one sprite of a group to the next.
  float dropTimeInterval = 0.1f;
  float scaleTimeInterval = 0.1f;
  /// Groups that move side by side; stored as "sequence1" to "sequence5".
  std::array<std::vector<Ref<SpriteRenderer>>, 5> sequences;

  bool IsDefault() const { return Id == kDefaultId; }

  void CheckInit();
  /// Hides the sprites of a view that is about to appear.
  void PrepareSequence();
  /// Returns the sum of the sprites' intervals, which is less than the time that the last one takes.
  float Animate();
  void PlayEffect(const Node& spriteNode) const;

  void Describe(Fields& fields) override;

 protected:
  void OnCreate() override { CheckInit(); }

 private:
  void ForeseeOvershoot() const;
  void AppendMoves(const TweenSequence& sequence, SpriteRenderer& sprite, float delay) const;

  bool _isInitialized = false;
};

class BuildingViewInstance final : public ViewInstance {
 public:
  Ref<TimelineDirector> InstallDirector;

  void Describe(Fields& fields) override;
};

/// A place to stand or to sit.
class PointViewInstance final : public ViewInstance {
 public:
  Direction SitDirection = Direction::NorthEast;
  bool CanSit = false;

  void Describe(Fields& fields) override;
};

}  // namespace ember
