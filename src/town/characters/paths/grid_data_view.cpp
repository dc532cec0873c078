/*
 * Puts one scene's walk grid into the shared collection and keeps a coloured mesh of its cells.
 * OnCreate fills in the grid and world that are unset, then OnStart names the grid, adds it and
 * switches the picture off. Generate builds the mesh that Draw paints, so later changes to cells
 * or colours show only after another Generate.
 */
#include "town/characters/paths/grid_data_view.h"

#include "ecs/contexts.h"
#include "ecs/contexts/input_context.h"
#include "engine/data/field_types.h"
#include "engine/graphics/painter.h"
#include "engine/iso/iso_world.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "town/characters/paths/grid_data_collection.h"

namespace ember {

void GridDataView::SetMeshRenderOn(bool isOn) {
  _isMeshRenderOn = isOn;
  // Rebuilds even when the picture was already on; switching off keeps the old mesh but stops
  // painting it.
  if (isOn) Generate();
}

void GridDataView::Draw(Painter& painter) const {
  if (!_isMeshRenderOn || _mesh.vertices.empty()) return;
  std::vector<PaintVertex> corners;
  corners.reserve(_mesh.vertices.size());
  for (size_t i = 0; i < _mesh.vertices.size(); ++i) {
    // Vertices, texture places and colours run in parallel, so the three lists must be equally
    // long.
    corners.push_back({Vec2(_mesh.vertices[i]), _mesh.uv[i], _mesh.colors[i]});
  }
  const std::vector<std::uint32_t> indices(_mesh.triangles.begin(), _mesh.triangles.end());
  painter.Triangles(Brush{}, corners, indices);
}

void GridDataView::TryFill() {
  if (IsoWorld) GridDataUtilities::TryFill(*this, *IsoWorld);
}

void GridDataView::Generate() {
  GridData->Resize();
  const Mat4 isoMatrix = IsoWorld ? IsoWorld->projection.Matrix() : IsoProjection{}.Matrix();
  // With w at 0 the matrix's translation has no effect: the offset is turned and scaled, not
  // moved.
  const Vec3 offset = Vec3(isoMatrix * Vec4(GridData->Offset.x, GridData->Offset.y, 0, 0));
  GetNode().SetLocalPosition(offset);
  _mesh = GridDataUtilities::GetMesh(*GridData, isoMatrix, BlockedColor, WalkableColor);
}

void GridDataView::Describe(Fields& fields) {
  Drawable::Describe(fields);
  fields("GridData", GridData);
  fields("IsoWorld", IsoWorld);
  fields("BlockedColor", BlockedColor);
  fields("WalkableColor", WalkableColor);
}

void GridDataView::OnCreate() {
  // Matters only when the field was set to null, since the other methods use the grid without a
  // check.
  if (!GridData) GridData = std::make_shared<ember::GridData>();
  if (!IsoWorld) {
    IsoWorld = GetNode().GetInParents<ember::IsoWorld>();
  }
}

void GridDataView::OnStart() {
  const Scene* scene = GetNode().GetScene();
  GridData->sceneName = scene ? scene->Name() : std::string();
  Contexts& contexts = Contexts::sharedInstance();
  if (contexts.input.hasGridDataCollection()) {
    GridDataCollectionUtilities::Add(*contexts.input.gridDataCollection().value, GridData);
  }
  // Undoes a picture switched on before the start.
  SetMeshRenderOn(false);
}

}  // namespace ember
