#include "town/characters/paths/grid_data_view.h"

#include "ecs/contexts.h"
#include "ecs/contexts/input_context.h"
#include "engine/data/field_types.h"
#include "engine/iso/iso_world.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "town/characters/paths/grid_data_collection.h"

namespace ember {

void GridDataView::SetMeshRenderOn(bool isOn) {
  _isMeshRenderOn = isOn;
  // TODO(#6): draw the picture of the cells while it is on.
}

void GridDataView::TryFill() {
  if (IsoWorld) GridDataUtilities::TryFill(*this, *IsoWorld);
}

void GridDataView::Generate() {
  GridData->Resize();
  const Mat4 isoMatrix = IsoWorld ? IsoWorld->projection.Matrix() : IsoProjection{}.Matrix();
  const Vec3 offset = Vec3(isoMatrix * Vec4(GridData->Offset.x, GridData->Offset.y, 0, 0));
  GetNode().SetLocalPosition(offset);
  _mesh = GridDataUtilities::GetMesh(*GridData, isoMatrix, BlockedColor, WalkableColor);
}

void GridDataView::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("GridData", GridData);
  fields("IsoWorld", IsoWorld);
  fields("BlockedColor", BlockedColor);
  fields("WalkableColor", WalkableColor);
}

void GridDataView::OnCreate() {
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
  SetMeshRenderOn(false);
}

}  // namespace ember
