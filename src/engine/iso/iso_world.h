/// The isometric projection. Isometric x runs up and to the right, y up and to the left, z is the height, and their
/// origin is the world's.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

struct IsoProjection {
  /// The width and height of the diamond that one cell covers, in world units.
  Vec2 tileSize{2, 1};
  /// World units for one unit of height.
  float tileHeight = 1;

  /// Lays the ground out in the world's x and y, and leaves the height in z. It can be inverted.
  Mat4 Matrix() const;
  /// Where a point is seen: its place on the ground, raised by its height.
  Vec2 ToWorld(Vec3 iso) const;
  /// The point of the ground that is seen at a place.
  Vec2 ToGround(Vec2 world) const;
};

/// Sets the projection for the isometric objects below its node, and for those of any scene that have none above them.
class IsoWorld final : public Behaviour {
 public:
  /// How far the ground's axes are turned against the screen's.
  static constexpr float kTileAngle = 45;

  /// The projection of the world above the node, else of the oldest that exists, else the standard one.
  static IsoProjection ProjectionAt(const Node& node);

  IsoProjection projection;

  /// Stores "tileSize" and "tileHeight".
  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace ember
