/// An effect that flies from where it is to a target and then acts: a collected item flying to its goal, a coin to its
/// counter, a rocket to a cell. It holds gravity while it flies unless told not to, runs the arrival callback and an
/// optional follow-up routine, and lets its trail or its last clip play out before it is complete.
///
///     auto* effect = Content().Emit<CollectionEffect>(template);
///     effect->SetItem(chip, color);
///     effect->SetTarget(counter.GetNode());
///     effect->onReach = [goal = Ref(this)] { ... };
///     effect->Play();
///
/// Whatever a caller sets is forgotten when the effect is killed, so a pooled effect never calls an old callback.
#pragma once

#include <functional>

#include "engine/animation/particles/particle_recipe.h"
#include "engine/widgets/canvas.h"
#include "puzzle/ui/effects/a_effect.h"

namespace ember {

class TrailRibbon;

class StrikeEffect : public AEffect {
 public:
  static constexpr const char* kAwake = "OnAwake";
  static constexpr const char* kDeath = "OnDeath";

  bool isComplete = false;
  /// On arrival.
  std::function<void()> onReach;
  /// Run on arrival, after `onReach`; the effect waits for it.
  std::function<Routine()> onReachCoroutine;
  bool gravityLocker = true;
  bool shouldRotate = false;
  /// Followed while it lives; without it the flight ends at `targetPosition`.
  Ref<Node> target;
  Vec3 targetPosition{0, 0, 0};
  Vec3 startPosition{0, 0, 0};

  void SetTarget(Node& node) { target = &node; }
  void SetTarget(Vec3 position) {
    target = nullptr;
    targetPosition = position;
  }
  bool IsComplete() const override { return isComplete; }
  /// Where the target is on the board: one in the interface is found through the screen.
  Vec3 TargetPlace() const;

  std::vector<std::string> GetSoundNames() const override { return {kAwake, kDeath}; }
  std::vector<std::string> GetAnimationNames() const override { return {kAwake, kDeath}; }

  void Describe(Fields& fields) override;

 protected:
  void Launch() override;
  void OnKill() override;

  /// What follows the arrival before the effect is complete; nothing here.
  virtual Routine Death();
  /// The next place on the way to `aim`, one frame on.
  virtual Vec3 GetNewPosition(Vec3 aim) = 0;

 private:
  Routine Flight();
  void PlayCue(const char* name);

  /// The target's canvas, asked for in every frame of the flight.
  mutable CanvasRootMemo _targetCanvas;
};

/// Flies along a line that bows out sideways at the start and straightens as it nears the target.
class NodeEffect : public StrikeEffect {
 public:
  /// Shares of the way a second.
  RandomSpan speed{1, 1};
  RandomSpan offsetDistace;
  /// Degrees.
  RandomSpan offsetAngle;

  /// Draws its speed and its bow from the puzzle's generator, three draws in all.
  void Initialize() override;
  void SetSpeedForRocket(float value) { _speed = value; }

  void Describe(Fields& fields) override;

 protected:
  Vec3 GetNewPosition(Vec3 aim) override;
  Routine Death() override;
  void OnKill() override;
  void OnUpdate() override;

 private:
  void TurnToTarget();

  Ref<TrailRibbon> trail;
  float _speed = 0;
  Vec3 _offset{0, 0, 0};
  /// 1 at the start, 0 at the target.
  float _time = 1;
};

/// Flies straight on at a constant speed; its sideways bow fades in proportion to the way covered. With
/// `shouldRotate` its nose, drawn along +x, follows its way.
class RocketEffect final : public StrikeEffect {
 public:
  /// Units a second.
  RandomSpan speed{1, 1};
  RandomSpan offsetDistace;
  /// Degrees.
  RandomSpan offsetAngle;

  /// Draws its speed and its bow from the puzzle's generator, three draws in all.
  void Initialize() override;

  void Describe(Fields& fields) override;

 protected:
  Vec3 GetNewPosition(Vec3 aim) override;
  void OnKill() override;

 private:
  float _speed = 0;
  Vec3 offset{0, 0, 0};
  /// The way to go, in lengths of the bow, measured on the first step.
  std::optional<float> distance;
};

}  // namespace ember
