/// A rectangle of isometric cells centred on a point, for debugging: it works out where each cell lies as seen by the
/// main camera. It draws nothing itself.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace ember {

class IsoWorld;

class GridDebug final : public Behaviour {
 public:
  /// The world above the node when left out.
  Ref<ember::IsoWorld> IsoWorld;
  Vec3 Center{0, 0, 0};
  int Width = 0;
  int Height = 0;
  float LineWidth = 2;
  bool DrawZ = true;

  /// The cell's quad: corners, their texture places and two triangles.
  struct Quad {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<int> triangles;
  };

  void UpdateGrid();
  /// The turn of the main camera; none without one.
  static Mat4 CameraMatrix();
  const std::vector<Mat4>& Matrices() const { return _matrices; }
  const Quad& Mesh() const { return _mesh; }

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnStart() override;

  Quad _mesh;
  int _prevWidth = 0;
  int _prevHeight = 0;
  std::vector<Mat4> _matrices;
};

}  // namespace ember
