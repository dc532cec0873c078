/// Writing a grid from the isometric objects that stand on it, and the picture of a grid for debugging.
///
/// An object at (px, py) of size (sx, sy), measured from an origin (ox, oy), covers the cells x from
/// ceil(px - ox) to ceil(px - ox) + ceil(sx) - 1, and y alike. Flat objects, points and objects that are not marked
/// `IsUpdateDataGrid` leave the grid alone.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace ember {

class GridData;
class GridDataView;
class IsoObject;
class IsoWorld;

/// A box on the isometric axes.
struct IsoBounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};

  Vec3 Size() const { return max - min; }
  void Encapsulate(Vec3 point);
};

/// The picture of a grid: four corners and two triangles for each cell.
struct GridMesh {
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;
  std::vector<Rgba> colors;
  std::vector<int> triangles;
};

class GridDataUtilities final {
 public:
  /// Heights below this do not block.
  static constexpr float kMinBlockingHeight = 0.2f;
  /// Cells from this cost up are drawn as blocked.
  static constexpr int kDrawnBlocked = 51;

  /// Measured from the grid's `Offset`: every covered cell becomes free, or blocked.
  static void Fill(GridData& gridData, std::span<IsoObject* const> isoObjects, bool isClear);
  /// Measured from the lower corner of the bounds: every covered cell becomes blocked.
  static void Fill(GridData& gridData, std::span<IsoObject* const> isoObjects, const IsoBounds& sceneBounds);
  /// Sizes the view's grid to the blocking objects of its scene and blocks what they cover.
  static void TryFill(GridDataView& view, const IsoWorld& isoWorld);
  /// Frees the view's grid and blocks what the objects of its scene cover, keeping its size.
  static void FillWithoutResize(GridDataView& view, const IsoWorld& isoWorld);
  /// The objects of the world that are in that scene and take part in the grid, in the world's order.
  static std::vector<IsoObject*> FilterObjectByScene(const IsoWorld& isoWorld, std::string_view sceneName);
  /// The list must not be empty.
  static IsoBounds SceneBoundsByIsoObjects(std::span<IsoObject* const> isoObjects);
  static bool Ignore(const IsoObject& isoObject);
  /// `matrix` turns the corners as directions.
  static GridMesh GetMesh(const GridData& gridData, const Mat4& matrix, Rgba blocked, Rgba nonBlocked);
};

}  // namespace ember
