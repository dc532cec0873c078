/// How letters are dressed. A style is an asset that labels share by name, or is written in place. Its lengths are
/// shares of the font size, so that one style suits every size.
#pragma once

#include "engine/assets/asset_pack.h"
#include "engine/core/math.h"

namespace ember {

class TextStyle final : public DataAsset {
 public:
  /// Thickens the letters on every side.
  float weight = 0;
  /// From the plain letter's edge; 0 for none.
  float outlineWidth = 0;
  Rgba outlineColor{0, 0, 0, 1};
  Vec2 outlineOffset{0, 0};
  /// The shadow has the shape of the outlined letter.
  Rgba shadowColor{0, 0, 0, 0};
  Vec2 shadowOffset{0, -0.08f};

  void Describe(Fields& fields) override;
};

/// Tints each line from the top of its capitals to its baseline.
struct TextGradient {
  Rgba top;
  Rgba bottom;

  void Describe(Fields& fields);
};

}  // namespace ember
