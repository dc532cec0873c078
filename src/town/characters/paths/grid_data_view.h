/// The walk grid of one town scene, as authored with it. When it starts it joins the town's collection of grids under
/// its scene's name. It can show its cells, free in green and blocked in red, for debugging.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/graphics/drawable.h"
#include "town/characters/paths/grid_data.h"
#include "town/characters/paths/grid_data_utilities.h"

namespace ember {

class IsoWorld;

class GridDataView final : public Drawable {
 public:
  std::shared_ptr<ember::GridData> GridData = std::make_shared<ember::GridData>();
  /// The world above the node when left out.
  Ref<ember::IsoWorld> IsoWorld;
  /// Translucent, so that the town shows through.
  Rgba BlockedColor{1, 0, 0, 0.5f};
  Rgba WalkableColor{0, 1, 0, 0.5f};

  bool IsMeshRenderOn() const { return _isMeshRenderOn; }
  /// Turning it on draws the cells as they are now.
  void SetMeshRenderOn(bool isOn);
  void SwitchMeshFilter() { SetMeshRenderOn(!_isMeshRenderOn); }

  /// Tools for authoring: bake the grid from the scene's objects, and rebuild the picture of its cells.
  void TryFill();
  void Generate();

  const GridMesh& Mesh() const { return _mesh; }

  void Draw(Painter& painter) const override;
  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnStart() override;

  GridMesh _mesh;
  bool _isMeshRenderOn = false;
};

}  // namespace ember
