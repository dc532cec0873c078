/// The walk grids of all loaded scenes.
#pragma once

#include <span>

namespace ember {

class IsoObject;

class GridDataCollection final {
 public:
  /// Frees or blocks the cells under the objects.
  // TODO(#6): hold the grids and write their cells.
  void UpdateGrid(std::span<IsoObject* const> /*isoObjects*/, bool /*isClear*/) {}
};

}  // namespace ember
