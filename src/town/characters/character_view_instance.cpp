/*
 * Binds the parts of a character's view, and the offsets of props in its grips, to their keys in
 * the data. Both classes describe their base first and then add their own fields.
 */
#include "town/characters/character_view_instance.h"

#include "engine/animation/clips/state_animator.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/data/field_types.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void CharacterViewInstance::Describe(Fields& fields) {
  // Without this call the fields of `ViewInstance` would be left out, as this override replaces
  // the base's.
  ViewInstance::Describe(fields);
  fields("Animator", Animator);
  fields("SyncRotationTransform", SyncRotationTransform);
  fields("Director", Director);
  fields("JumpOffAnimation", JumpOffAnimation);
  fields("JumpToAnimation", JumpToAnimation);
  // In each pair the key without a suffix is the counterpart of the one that ends in `Left`;
  // `BonesOrientationFixer` marks the two sides with `R` and `L` instead.
  fields("HandBone", HandBone);
  fields("HandBoneLeft", HandBoneLeft);
  fields("ThumbBone", ThumbBone);
  fields("ThumbBoneLeft", ThumbBoneLeft);
  fields("MiddleFingerBone", MiddleFingerBone);
  fields("MiddleFingerBoneLeft", MiddleFingerBoneLeft);
  fields("HeadBone", HeadBone);
  fields("Pivot", Pivot);
  fields("HeadRotationOffset", HeadRotationOffset);
}

void BonesOrientationFixer::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  // Each grip has a position and a rotation for either side, whereas the pivot at the end has a
  // single pair.
  fields("wristRPosition", wristRPosition);
  fields("wristRRotation", wristRRotation);
  fields("wristLPosition", wristLPosition);
  fields("wristLRotation", wristLRotation);
  fields("thumbRPosition", thumbRPosition);
  fields("thumbRRotation", thumbRRotation);
  fields("thumbLPosition", thumbLPosition);
  fields("thumbLRotation", thumbLRotation);
  fields("middleFingerRPosition", middleFingerRPosition);
  fields("middleFingerRRotation", middleFingerRRotation);
  fields("middleFingerLPosition", middleFingerLPosition);
  fields("middleFingerLRotation", middleFingerLRotation);
  fields("PivotPosition", PivotPosition);
  fields("PivotRotation", PivotRotation);
}

}  // namespace ember
