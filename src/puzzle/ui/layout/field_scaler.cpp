#include "puzzle/ui/layout/field_scaler.h"

#include <cmath>

#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas.h"

namespace ember {
namespace {

/// Below this ratio of width share to height share the screen counts as narrow, and the board shrinks further.
constexpr float kNarrowRatio = 0.9f;
constexpr float kNarrowShrink = 0.75f;

}  // namespace

void FieldScaler::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("UIRoot", UIRoot);
  fields("OnlyScale", OnlyScale);
  fields("SaveAspect", SaveAspect);
  fields("LimitedScale", LimitedScale);
}

void FieldScaler::MeasureScreen() {
  const Vec2 size = UIRoot->GetNode().Size();
  // Halves go to the even neighbour, as everywhere in the game.
  _currentScreenWidth = std::nearbyint(size.x);
  _currentScreenHeight = std::nearbyint(size.y);
  _referenceWidth = UIRoot->referenceSize.x;
  _referenceHeight = UIRoot->referenceSize.y;
}

float FieldScaler::GetWidthScaleFactor() const {
  return std::nearbyint(UIRoot->GetNode().Size().x) / UIRoot->referenceSize.x;
}

void FieldScaler::Apply() {
  MeasureScreen();
  const float widthShare = _currentScreenWidth / _referenceWidth;
  const float heightShare = _currentScreenHeight / _referenceHeight;
  const float ratio = widthShare / heightShare;

  float x = widthShare;
  float y = SaveAspect ? widthShare : heightShare;
  if (widthShare > 1 && LimitedScale) x = y = 1;
  if (ratio < kNarrowRatio) {
    x *= kNarrowShrink;
    y *= kNarrowShrink;
  }

  Node& node = GetNode();
  const Vec3 scale = node.LocalScale();
  node.SetLocalScale({x * scale.x, y * scale.y, y * scale.z});
  if (!OnlyScale) {
    const Vec3 position = node.LocalPosition();
    node.SetLocalPosition({x * position.x, y * position.y, 1});
  }
}

}  // namespace ember
