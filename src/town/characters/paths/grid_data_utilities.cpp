/*
 * Converts isometric objects into blocked or free cells, and a grid into a coloured mesh. The
 * fills share one path: objects that do not block are dropped, then each remaining one is turned
 * into a cell rectangle measured from an origin and written through SetValue. TryFill rebuilds a
 * view's grid from its scene, size and offset included, while FillWithoutResize keeps the
 * rectangle and rewrites only the costs. The origin must agree with the grid's Offset for later
 * updates to hit the same cells.
 */
#include "town/characters/paths/grid_data_utilities.h"

#include <cmath>
#include <exception>

#include "app/town/objects/object_view.h"
#include "app/town/objects/view_instance.h"
#include "engine/iso/iso_object.h"
#include "engine/iso/iso_world.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "foundation/log.h"
#include "town/characters/paths/grid_data.h"
#include "town/characters/paths/grid_data_view.h"

namespace ember {
namespace {

int Ceil(float value) { return static_cast<int>(std::ceil(value)); }

/// Sets every cell that the object covers, measured from `origin`; cells off the grid are passed over.
void Cover(GridData& gridData, const IsoObject& isoObject, Vec2 origin, int cost) {
  const Vec3 position = isoObject.Position();
  const Vec3 size = isoObject.Size();
  // Position and size are rounded up separately, so the number of cells does not depend on where
  // the object stands. At x 2.3 with size 1.5 and origin 0, the first cell is 3 and the last 3 + 2
  // - 1 = 4. A size of 0 gives a last cell before the first, and nothing is written.
  const int firstX = Ceil(position.x - origin.x);
  const int firstY = Ceil(position.y - origin.y);
  const int lastX = firstX + Ceil(size.x) - 1;
  const int lastY = firstY + Ceil(size.y) - 1;
  for (int x = firstX; x <= lastX; ++x) {
    for (int y = firstY; y <= lastY; ++y) {
      // Caught for each cell, so that one failure does not stop the rest of the object from being
      // written.
      try {
        gridData.SetValue(x, y, cost);
      } catch (const std::exception& error) {
        Log::MessageException(error);
        Log::MessageErrorFormat("{0}, {1}", x, y);
      }
    }
  }
}

void FillFrom(GridData& gridData, std::span<IsoObject* const> isoObjects, Vec2 origin, int cost) {
  for (const IsoObject* isoObject : isoObjects) {
    // Null entries are tolerated here, unlike in SceneBoundsByIsoObjects, which dereferences each
    // one.
    if (!isoObject || GridDataUtilities::Ignore(*isoObject)) continue;
    Cover(gridData, *isoObject, origin, cost);
  }
}

std::string SceneName(const Node& node) {
  const Scene* scene = node.GetScene();
  return scene ? scene->Name() : std::string();
}

}  // namespace

void IsoBounds::Encapsulate(Vec3 point) {
  min = glm::min(min, point);
  max = glm::max(max, point);
}

void GridDataUtilities::Fill(GridData& gridData, std::span<IsoObject* const> isoObjects, bool isClear) {
  FillFrom(gridData, isoObjects, Vec2(gridData.Offset), isClear ? GridData::kFree : GridData::kBlocked);
}

// The corner is used with its fraction, so cells can differ from those measured from Offset. With
// a lower corner at x 0.5 and Offset.x 1, an object at x 1 starts at local cell 1 here, but at 0
// in the other overload.
void GridDataUtilities::Fill(GridData& gridData, std::span<IsoObject* const> isoObjects, const IsoBounds& sceneBounds) {
  FillFrom(gridData, isoObjects, Vec2(sceneBounds.min), GridData::kBlocked);
}

void GridDataUtilities::TryFill(GridDataView& view, const IsoWorld& isoWorld) {
  const std::vector<IsoObject*> objects = FilterObjectByScene(isoWorld, SceneName(view.GetNode()));
  // A scene without blocking objects leaves the old grid as it was and generates nothing.
  if (objects.empty()) return;
  const IsoBounds bounds = SceneBoundsByIsoObjects(objects);
  GridData& grid = *view.GridData;
  grid.Width = Ceil(bounds.Size().x);
  grid.Height = Ceil(bounds.Size().y);
  // Clear takes the cell count from Width and Height, so they are set first; Offset must be set
  // before Fill, which measures from it.
  grid.Clear();
  grid.Offset = {Ceil(bounds.min.x), Ceil(bounds.min.y)};
  // Measured from the grid's own corner, so that the baked walls are where a building's later updates put them.
  Fill(grid, objects, false);
  view.Generate();
}

// Objects beyond the kept rectangle have no effect, because SetValue ignores cells outside it.
// With no objects at all, the whole grid becomes free.
void GridDataUtilities::FillWithoutResize(GridDataView& view, const IsoWorld& isoWorld) {
  const std::vector<IsoObject*> objects = FilterObjectByScene(isoWorld, SceneName(view.GetNode()));
  view.GridData->Clear();
  Fill(*view.GridData, objects, false);
}

std::vector<IsoObject*> GridDataUtilities::FilterObjectByScene(const IsoWorld& isoWorld, std::string_view sceneName) {
  std::vector<IsoObject*> kept;
  for (IsoObject* isoObject : isoWorld.GetNode().GetAllInChildren<IsoObject>(Among::All)) {
    // An empty scene name matches the objects that are in no scene.
    if (SceneName(isoObject->GetNode()) != sceneName || Ignore(*isoObject)) continue;
    const Vec3 position = isoObject->Position();
    Log::MessageFormat("Name: {0}; Position: {1}, {2}, {3}", isoObject->GetNode().name, position.x, position.y,
                       position.z);
    kept.push_back(isoObject);
  }
  return kept;
}

IsoBounds GridDataUtilities::SceneBoundsByIsoObjects(std::span<IsoObject* const> isoObjects) {
  const IsoObject& first = *isoObjects.front();
  const Vec3 center = first.Position();
  IsoBounds bounds{center - first.Size() * 0.5f, center + first.Size() * 0.5f};
  for (const IsoObject* isoObject : isoObjects) {
    if (Ignore(*isoObject)) continue;
    bounds.Encapsulate(isoObject->Position());
    bounds.Encapsulate(isoObject->Position() + isoObject->Size());
  }
  return bounds;
}

// One reason is enough to leave an object out. A height of exactly 0.2 still blocks, as only lower
// ones are ignored.
bool GridDataUtilities::Ignore(const IsoObject& isoObject) {
  const Node& node = isoObject.GetNode();
  return node.GetInParents<PointViewInstance>() || node.Get<LocalPoint>() || !isoObject.IsUpdateDataGrid ||
         isoObject.Size().z < kMinBlockingHeight;
}

GridMesh GridDataUtilities::GetMesh(const GridData& gridData, const Mat4& matrix, Rgba blocked, Rgba nonBlocked) {
  constexpr float kHalf = 0.5f;
  GridMesh mesh;
  const size_t cells = static_cast<size_t>(std::max(gridData.Width, 0)) * std::max(gridData.Height, 0);
  mesh.vertices.resize(cells * 4);
  mesh.uv.resize(cells * 4);
  mesh.colors.resize(cells * 4);
  mesh.triangles.reserve(cells * 6);
  // With w at 0 the matrix's translation drops out, so the mesh stays relative to local cell (0,
  // 0) and Offset plays no part.
  const auto turned = [&matrix](float x, float y) { return Vec3(matrix * Vec4(x, y, 0, 0)); };
  for (int x = 0; x < gridData.Width; ++x) {
    for (int y = 0; y < gridData.Height; ++y) {
      // Same row order as the grid, four vertices to a cell. With Width 3, cell (1, 1) starts at 4
      // * (1 + 3) = 16, and its triangles are 16, 17, 18 and 18, 17, 19, which share a diagonal.
      const int base = 4 * (x + y * gridData.Width);
      const auto fx = static_cast<float>(x);
      const auto fy = static_cast<float>(y);
      mesh.vertices[base] = turned(fx - kHalf, fy - kHalf);
      mesh.vertices[base + 1] = turned(fx + kHalf, fy - kHalf);
      mesh.vertices[base + 2] = turned(fx - kHalf, fy + kHalf);
      mesh.vertices[base + 3] = turned(fx + kHalf, fy + kHalf);
      mesh.uv[base] = {0, 0};
      mesh.uv[base + 1] = {1, 0};
      mesh.uv[base + 2] = {0, 1};
      mesh.uv[base + 3] = {1, 1};
      const Rgba color = gridData.GetValue(x, y) < kDrawnBlocked ? nonBlocked : blocked;
      for (int corner = 0; corner < 4; ++corner) mesh.colors[base + corner] = color;
      mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
  }
  return mesh;
}

}  // namespace ember
