/*
 * Applies up to four random draws to the node when it is created. Each draw advances the shared
 * seeded generator, so changing their order, or giving an empty range a width, shifts the draws
 * that follow.
 */
#include "puzzle/ui/layout/random_transform.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/scene/scene_fields.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

/// One draw, or none for a range that holds a single value.
std::optional<float> Draw(const RandomSpan& range) {
  // A range of 2 to 2 therefore leaves the node alone rather than setting it to 2.
  if (std::fabs(range.max - range.min) <= std::numeric_limits<float>::denorm_min()) return std::nullopt;
  return M3Random::Range(range.min, range.max);
}

}  // namespace

void RandomTransform::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("rotationZ", rotationZ);
  fields("scaleX", scaleX);
  fields("scaleY", scaleY);
  fields("scale", scale);
}

void RandomTransform::OnCreate() {
  Node& node = GetNode();
  if (const std::optional<float> turn = Draw(rotationZ)) node.SetLocalAngle(node.LocalAngle() + *turn);
  if (const std::optional<float> x = Draw(scaleX)) {
    Vec3 size = node.LocalScale();
    size.x = *x;
    node.SetLocalScale(size);
  }
  if (const std::optional<float> y = Draw(scaleY)) {
    Vec3 size = node.LocalScale();
    size.y = *y;
    node.SetLocalScale(size);
  }
  // Multiplies what the lines above left: a drawn x of 1.2 and a factor of 0.5 give 0.6.
  if (const std::optional<float> factor = Draw(scale)) node.SetLocalScale(node.LocalScale() * *factor);
}

}  // namespace ember
