/*
 * On start, hangs a copy of one chosen prop on a bone of each listed view. GripOf picks the bone
 * together with the offset and turn that the view's fixer holds for it, and OnStart places the
 * prop from that result.
 */
#include "town/characters/bones_tester.h"

#include <utility>

#include "engine/data/field_types.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "town/characters/character_view_instance.h"

namespace ember {
namespace {

// A null bone, which is also the default, means there is nothing to attach to, and OnStart then
// passes over the view.
struct Grip {
  Ref<Node> bone;
  Vec3 position{0, 0, 0};
  Vec3 rotation{0, 0, 0};
};

/// Zero offsets and no turn for a view without a fixer.
Grip GripOf(const CharacterViewInstance& view, BonesTester::Bone bone, bool isLeft) {
  const BonesOrientationFixer* fixer = view.GetNode().Get<BonesOrientationFixer>();
  // Takes pointers to members, so a single null check on the fixer serves every bone and both
  // hands.
  const auto offsets = [&](Vec3 BonesOrientationFixer::*position, Vec3 BonesOrientationFixer::*rotation) {
    return fixer ? std::pair{fixer->*position, fixer->*rotation} : std::pair{Vec3(0), Vec3(0)};
  };
  using F = BonesOrientationFixer;
  switch (bone) {
    case BonesTester::Bone::WRIST: {
      const auto [position, rotation] =
          isLeft ? offsets(&F::wristLPosition, &F::wristLRotation) : offsets(&F::wristRPosition, &F::wristRRotation);
      return {isLeft ? view.HandBoneLeft : view.HandBone, position, rotation};
    }
    case BonesTester::Bone::THUMB: {
      // The hand selects offsets and bone alike: for the left one, thumbLPosition and
      // thumbLRotation go with ThumbBoneLeft.
      const auto [position, rotation] =
          isLeft ? offsets(&F::thumbLPosition, &F::thumbLRotation) : offsets(&F::thumbRPosition, &F::thumbRRotation);
      return {isLeft ? view.ThumbBoneLeft : view.ThumbBone, position, rotation};
    }
    case BonesTester::Bone::MIDDLE_FINGER: {
      const auto [position, rotation] = isLeft ? offsets(&F::middleFingerLPosition, &F::middleFingerLRotation)
                                               : offsets(&F::middleFingerRPosition, &F::middleFingerRRotation);
      return {isLeft ? view.MiddleFingerBoneLeft : view.MiddleFingerBone, position, rotation};
    }
  }
  // Reached only when the value is none of the three bones; the empty grip places no prop.
  return {};
}

}  // namespace

void BonesTester::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("propsPrefabs", propsPrefabs);
  fields("propsId", propsId);
  fields("useBone", useBone);
  fields("useLeftHand", useLeftHand);
  fields("characterView", characterView);
}

void BonesTester::OnStart() {
  // With three prefabs, 0 to 2 pass, while -1 or 3 leaves the views without a prop, as does an
  // empty list.
  if (propsId < 0 || propsId >= static_cast<int>(propsPrefabs.size())) return;
  for (const Ref<CharacterViewInstance>& view : characterView) {
    if (!view) continue;
    const Grip grip = GripOf(*view, useBone, useLeftHand);
    if (!grip.bone) continue;
    // The prop becomes a child of the bone, so it follows the hand, and the position and rotation
    // set below are relative to that bone.
    Node& prop = propsPrefabs[propsId].Root().Instantiate(grip.bone.Get());
    prop.SetLocalPosition(grip.position);
    prop.SetLocalRotation(FromEuler(grip.rotation));
  }
}

}  // namespace ember
