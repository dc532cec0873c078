/// What a character looks like in the town: the look of its object, with the parts that actions and systems move.
#pragma once

#include "app/town/objects/view_instance.h"
#include "engine/animation/timelines/timeline_asset.h"

namespace ember {

class StateAnimator;

class CharacterViewInstance final : public ViewInstance {
 public:
  Ref<StateAnimator> Animator;
  /// Turned to face the way the character goes.
  Ref<Node> SyncRotationTransform;
  Ref<TimelineDirector> Director;
  AssetRef<TimelineAsset> JumpOffAnimation;
  AssetRef<TimelineAsset> JumpToAnimation;
  /// Where props are held: the wrist, thumb and middle finger of each hand.
  Ref<Node> HandBone;
  Ref<Node> HandBoneLeft;
  Ref<Node> ThumbBone;
  Ref<Node> ThumbBoneLeft;
  Ref<Node> MiddleFingerBone;
  Ref<Node> MiddleFingerBoneLeft;
  Ref<Node> HeadBone;
  Ref<Node> Pivot;
  /// Euler angles in degrees of the head that looks at the camera.
  Vec3 HeadRotationOffset{0, 0, 0};

  void Describe(Fields& fields) override;
};

/// Where a prop sits in each grip of a character, by position and Euler angles in degrees.
class BonesOrientationFixer final : public Behaviour {
 public:
  Vec3 wristRPosition{0, 0, 0};
  Vec3 wristRRotation{0, 0, 0};
  Vec3 wristLPosition{0, 0, 0};
  Vec3 wristLRotation{0, 0, 0};
  Vec3 thumbRPosition{0, 0, 0};
  Vec3 thumbRRotation{0, 0, 0};
  Vec3 thumbLPosition{0, 0, 0};
  Vec3 thumbLRotation{0, 0, 0};
  Vec3 middleFingerRPosition{0, 0, 0};
  Vec3 middleFingerRRotation{0, 0, 0};
  Vec3 middleFingerLPosition{0, 0, 0};
  Vec3 middleFingerLRotation{0, 0, 0};
  Vec3 PivotPosition{0, 0, 0};
  Vec3 PivotRotation{0, 0, 0};

  void Describe(Fields& fields) override;
};

}  // namespace ember
