/// How each character holds each prop.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_pack.h"
#include "engine/core/math.h"

namespace ember {

// Holds a position and a rotation for each prop of each character. The asset owns one
// configuration, which owns the characters, and these own their props, all by value. Names are
// plain strings, and nothing here keeps them unique.
struct TransformInfo {
  std::string PropName;
  /// Relative to the hand.
  Vec3 Position{0, 0, 0};
  Vec3 Rotation{0, 0, 0};

  void Describe(Fields& fields);
};

struct CharacterPropsTransformInfo {
  std::string CharacterName;
  std::vector<TransformInfo> PropsTransformInfo;

  void Describe(Fields& fields);
};

struct PropsTransformConfigurationDescription {
  std::vector<CharacterPropsTransformInfo> CharacterPropsInfo;

  void Describe(Fields& fields);
};

class PropsTransformConfigurationDescriptionAsset final : public DataAsset {
 public:
  // The `ember::` is needed because the member has the same name as its type.
  ember::PropsTransformConfigurationDescription PropsTransformConfigurationDescription;

  void Describe(Fields& fields) override;
};

}  // namespace ember
