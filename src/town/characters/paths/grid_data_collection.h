/// The walk grids of all loaded scenes, in the order their views registered them. As one grid, it answers a world
/// cell from the first grid that holds it, and 100 for a cell that none holds. Buildings and walkers free and block
/// cells through `UpdateGrid`; nothing of it is saved.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "town/characters/paths/grid_data.h"

namespace ember {

class IsoObject;

class GridDataCollection final : public IGridData {
 public:
  /// What the nearest-cell searches answer when they find no free cell.
  static constexpr float kNotFound = 999999;

  std::vector<std::shared_ptr<GridData>> GridDatas;

  /// World cell.
  int GetValue(int x, int y) const override;
  /// World cell of the given grid; 100 for none.
  static int GetValue(int x, int y, const GridData* gridData);

  /// The first grid of that scene; none for an empty name.
  std::shared_ptr<GridData> GetGridData(std::string_view sceneName) const;

  /// The free cell of the grid nearest to `point`, or (kNotFound, kNotFound). With `depthCheck` its eight neighbours
  /// must be free too, so the answer is never on a border.
  static Vec2 GetGridDataNearest(const GridData& gridData, Vec2 point, bool depthCheck);
  /// The nearest free cell, in the scene's grid first and then in all; the point itself when there is none.
  Vec2 GetNearestPosition(float x, float y, bool depthCheck, std::string_view sceneName) const;

  /// Frees or blocks the cells under the objects, in the grid under the first of them (or else of its scene).
  void UpdateGrid(std::span<IsoObject* const> isoObjects, bool isClear);
};

/// Lookups and registration on a collection.
class GridDataCollectionUtilities final {
 public:
  static std::shared_ptr<GridData> GetGridDataByPoint(const GridDataCollection& collection, Vec2i point);
  static std::shared_ptr<GridData> GetGridDataByScene(const GridDataCollection& collection, std::string_view sceneName);
  /// A grid that is already there is logged as an error, and appended all the same.
  static void Add(GridDataCollection& collection, std::shared_ptr<GridData> grid);
  /// An absent grid is logged as an error.
  static void Remove(GridDataCollection& collection, const std::shared_ptr<GridData>& grid);
  static bool HasWithGridDataView(const GridDataCollection& collection, const GridData* grid);
};

}  // namespace ember
