/*
 * Answers cost and nearest-cell questions in world cells over several grids, and passes changes on
 * to the right one. Each grid stores local cells, so its Offset is subtracted before a read and
 * added to a cell that a search returns. Lookups go through the list in order, so where grids
 * overlap the earlier one decides. Updates pick one grid from the first object and leave the
 * writing to GridDataUtilities.
 */
#include "town/characters/paths/grid_data_collection.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/iso/iso_object.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "foundation/log.h"
#include "town/characters/paths/grid_data_utilities.h"

namespace ember {
namespace {

/// Checked in this order, so that ties come out the same way every time.
constexpr std::array<Vec2i, 8> kNeighbours{{{1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 0}, {0, -1}, {-1, -1}, {-1, 1}}};
/// What the search over all grids starts from, so that any cell that is found is nearer.
constexpr float kFarAway = 9999999;
/// A nearest cell closer than this is the point's own.
constexpr float kSamePlace = 0.01f;

// Neighbours are read from this grid alone, so an edge cell fails even where another grid
// continues the ground. In a 3 by 3 grid only the middle cell can pass.
bool HasFreeNeighbours(Vec2i cell, const GridData& gridData) {
  return std::ranges::all_of(kNeighbours, [&](Vec2i step) {
    return GridDataCollection::GetValue(cell.x + step.x, cell.y + step.y, &gridData) <= GridData::kFree;
  });
}

// Tells a real cell from the kNotFound marker by x alone, with a margin of 1, so real cells must
// stay below 999998.
bool Found(Vec2 nearest) { return nearest.x < GridDataCollection::kNotFound - 1; }

std::string SceneOf(const IsoObject& isoObject) {
  const Scene* scene = isoObject.GetNode().GetScene();
  return scene ? scene->Name() : std::string();
}

}  // namespace

int GridDataCollection::GetValue(int x, int y) const {
  for (const std::shared_ptr<GridData>& grid : GridDatas) {
    // The first grid that holds the cell settles the answer, even if it is blocked there and free
    // in a later one. With Offset (10, 5), world cell (12, 6) is read at local (2, 1).
    if (grid && grid->Holds({x, y})) return grid->GetValue(x - grid->Offset.x, y - grid->Offset.y);
  }
  return GridData::kBlocked;
}

int GridDataCollection::GetValue(int x, int y, const GridData* gridData) {
  if (!gridData) return GridData::kBlocked;
  return gridData->GetValue(x - gridData->Offset.x, y - gridData->Offset.y);
}

std::shared_ptr<GridData> GridDataCollection::GetGridData(std::string_view sceneName) const {
  if (sceneName.empty()) return nullptr;
  for (const std::shared_ptr<GridData>& grid : GridDatas) {
    if (grid && grid->sceneName == sceneName) return grid;
  }
  return nullptr;
}

Vec2 GridDataCollection::GetGridDataNearest(const GridData& gridData, Vec2 point, bool depthCheck) {
  Vec2 best{kNotFound, kNotFound};
  for (int x = 0; x < gridData.Width; ++x) {
    for (int y = 0; y < gridData.Height; ++y) {
      const Vec2i cell = gridData.Offset + Vec2i(x, y);
      if (GetValue(cell.x, cell.y, &gridData) > GridData::kFree) continue;
      if (depthCheck && !HasFreeNeighbours(cell, gridData)) continue;
      // Strictly nearer, so on a tie the earlier cell stays, with lower x first and then lower y.
      // For the point (0.5, 0) and free cells (0, 0) and (1, 0), the answer is (0, 0).
      if (glm::distance(Vec2(cell), point) < glm::distance(best, point)) best = Vec2(cell);
    }
  }
  return best;
}

Vec2 GridDataCollection::GetNearestPosition(float x, float y, bool depthCheck, std::string_view sceneName) const {
  const Vec2 point{x, y};
  if (const std::shared_ptr<GridData> grid = GetGridData(sceneName)) {
    const Vec2 nearest = GetGridDataNearest(*grid, point, depthCheck);
    // A cell within 0.01 of the point is not returned here. The search over all grids below meets
    // it again and returns it or one at least as near.
    if (Found(nearest) && glm::distance(nearest, point) > kSamePlace) return nearest;
    // A free cell with blocked neighbours in the scene's own grid is preferred to a roomier cell
    // in another grid.
    if (depthCheck) {
      const Vec2 loose = GetGridDataNearest(*grid, point, false);
      if (Found(loose) && glm::distance(loose, point) > kSamePlace) return loose;
    }
  }

  Vec2 best{kFarAway, kFarAway};
  for (const std::shared_ptr<GridData>& grid : GridDatas) {
    if (!grid) continue;
    Vec2 nearest = GetGridDataNearest(*grid, point, depthCheck);
    // The fallback is made for each grid separately, so a cell with blocked neighbours in one grid
    // competes by distance alone with a roomier cell in another.
    if (!Found(nearest) && depthCheck) nearest = GetGridDataNearest(*grid, point, false);
    if (!Found(nearest)) continue;
    if (glm::distance(nearest, point) < glm::distance(best, point)) best = nearest;
  }
  // x still at its starting value means that no grid had a free cell. The point comes back
  // unchanged then, so the result is not proof of free ground.
  return best.x > kFarAway - 1 ? point : best;
}

void GridDataCollection::UpdateGrid(std::span<IsoObject* const> isoObjects, bool isClear) {
  if (isoObjects.empty() || !isoObjects.front()) return;
  const IsoObject& first = *isoObjects.front();
  const Vec3 position = first.Position();
  // Truncated, not rounded, as the cell of a building's corner has always been taken.
  const Vec2i cell{static_cast<int>(position.x), static_cast<int>(position.y)};
  // This cell only chooses the grid, and the scene name is tried if no grid holds it. Fill works
  // out the covered cells itself and rounds up: an object at x 3.7 looks for the grid that holds
  // 3, but covers cells from 4 on. Later objects in the list are written to the same grid,
  // wherever they stand.
  std::shared_ptr<GridData> grid = GridDataCollectionUtilities::GetGridDataByPoint(*this, cell);
  if (!grid) grid = GetGridData(SceneOf(first));
  if (!grid) return;
  GridDataUtilities::Fill(*grid, isoObjects, isClear);
}

std::shared_ptr<GridData> GridDataCollectionUtilities::GetGridDataByPoint(const GridDataCollection& collection,
                                                                          Vec2i point) {
  for (const std::shared_ptr<GridData>& grid : collection.GridDatas) {
    if (grid && grid->Holds(point)) return grid;
  }
  return nullptr;
}

std::shared_ptr<GridData> GridDataCollectionUtilities::GetGridDataByScene(const GridDataCollection& collection,
                                                                          std::string_view sceneName) {
  return collection.GetGridData(sceneName);
}

void GridDataCollectionUtilities::Add(GridDataCollection& collection, std::shared_ptr<GridData> grid) {
  if (HasWithGridDataView(collection, grid.get())) Log::MessageError("This GridDataView already registred!");
  collection.GridDatas.push_back(std::move(grid));
}

void GridDataCollectionUtilities::Remove(GridDataCollection& collection, const std::shared_ptr<GridData>& grid) {
  const auto found = std::ranges::find(collection.GridDatas, grid);
  if (found == collection.GridDatas.end()) {
    Log::MessageError("GridDataView not found in GridDataCollection!");
    return;
  }
  // Erases one entry only, so a grid that was added twice stays in use until it is removed twice.
  collection.GridDatas.erase(found);
}

// Compares addresses, so two grids with equal contents count as different.
bool GridDataCollectionUtilities::HasWithGridDataView(const GridDataCollection& collection, const GridData* grid) {
  return std::ranges::any_of(collection.GridDatas, [grid](const auto& entry) { return entry.get() == grid; });
}

}  // namespace ember
