/*
 * Pairs the prop placements with their data names, nested from the asset through the characters to
 * each prop's position and rotation.
 */
#include "foundation/config/props_transform_configuration.h"

#include "engine/data/field_types.h"
#include "foundation/authoring_markers.h"

namespace ember {

void TransformInfo::Describe(Fields& fields) {
  // The quoted name is separate from the member, so renaming the member in code leaves the data
  // name as it was.
  fields("PropName", PropName, PrefabObjectAttribute{});
  fields("Position", Position);
  fields("Rotation", Rotation);
}

void CharacterPropsTransformInfo::Describe(Fields& fields) {
  fields("CharacterName", CharacterName, CharacterIdAttribute{});
  fields("PropsTransformInfo", PropsTransformInfo);
}

void PropsTransformConfigurationDescription::Describe(Fields& fields) {
  fields("CharacterPropsInfo", CharacterPropsInfo);
}

void PropsTransformConfigurationDescriptionAsset::Describe(Fields& fields) {
  fields("PropsTransformConfigurationDescription", PropsTransformConfigurationDescription);
}

}  // namespace ember
