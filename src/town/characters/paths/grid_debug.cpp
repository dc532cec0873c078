/*
 * Computes one matrix for each cell of a Width by Height block, with y running fastest. OnCreate
 * looks for the world, and OnStart sets the unit quad and fills the matrices once. Later changes
 * to the fields or the camera need another UpdateGrid.
 */
#include "town/characters/paths/grid_debug.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/data/field_types.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/iso/iso_world.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void GridDebug::UpdateGrid() {
  // Leaves before the clearing, so without a world the earlier matrices stay.
  if (!IsoWorld) return;
  _matrices.clear();
  const Mat4 isoMatrix = IsoWorld->projection.Matrix();
  const Mat4 camera = CameraMatrix();
  for (int x = 0; x < Width; ++x) {
    for (int y = 0; y < Height; ++y) {
      // Half the size is taken off to centre the block: Width 4 around 0 gives x of -2, -1, 0 and
      // 1.
      const Vec4 cell{Center.x + static_cast<float>(x) - static_cast<float>(Width) * 0.5f,
                      Center.y + static_cast<float>(y) - static_cast<float>(Height) * 0.5f, 0, 0};
      const Vec3 seen = Vec3(isoMatrix * cell);
      // Applies from right to left: project the quad, move it to its cell, then turn it with the
      // camera.
      _matrices.push_back(camera * glm::translate(Mat4(1), seen) * isoMatrix);
    }
  }
  _prevWidth = Width;
  _prevHeight = Height;
}

Mat4 GridDebug::CameraMatrix() {
  const OrthoCamera* camera = OrthoCamera::Main();
  if (!camera) return Mat4(1);
  return glm::mat4_cast(camera->GetNode().Rotation());
}

void GridDebug::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("IsoWorld", IsoWorld);
  fields("Center", Center);
  fields("Width", Width);
  fields("Height", Height);
  fields("LineWidth", LineWidth);
  fields("DrawZ", DrawZ);
}

void GridDebug::OnCreate() {
  if (!IsoWorld) IsoWorld = GetNode().GetInParents<ember::IsoWorld>();
}

void GridDebug::OnStart() {
  _mesh = {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 1, 2, 0, 2, 3}};
  UpdateGrid();
}

}  // namespace ember
