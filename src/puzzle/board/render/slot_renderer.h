/// One mesh over a set of cells: a quad for each cell, border strips along the outline of the set, and corner pieces at
/// its outer and inner corners, textured from rectangles of one atlas. The in-level highlight passes the cells it
/// shows, and an empty list when it hides.
///
/// The drawn cells are one list for the whole run, so every renderer draws the latest list at its next rebuild. A
/// rebuild makes the whole mesh anew and is meant for occasional calls.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/run_local.h"
#include "engine/graphics/sprite_ref.h"
#include "puzzle/board/contents/alive_content.h"
#include "puzzle/board/grid/side.h"
#include "puzzle/board/utils/scene_helpers.h"

namespace ember {

class MeshRenderer;
struct TriangleMesh;

class SlotRenderer final : public ALiveContent {
 public:
  static inline RunLocal<std::vector<Vec2i>> HighLightedSlots;

  /// Given to the renderer on a rebuild when `rewriteMaterial` is set.
  SpriteRef material;
  bool rewriteMaterial = false;
  SortingLayerAndOrder sorting;
  /// How far the outline moves inwards on each side, in cells.
  float offsetLeft = 0;
  float offsetRight = 0;
  float offsetTop = 0;
  float offsetBottom = 0;
  /// How wide the border strip is on each side, in cells; 0 for none.
  float sizeLeft = 0;
  float sizeRight = 0;
  float sizeTop = 0;
  float sizeBottom = 0;
  /// Rectangles of the atlas, in its texture coordinates: the outer and inner corner pieces and the straight pieces.
  Rect oTL, oTR, oBL, oBR;
  Rect iTL, iTR, iBL, iBR;
  Rect BL, BR, BB, BT;

  /// Draws `cells` from now on.
  void Rebuild(std::vector<Vec2i> cells);
  void Rebuild();
  /// For authoring: draws the cells of the last level of the catalogue in force.
  void LoadLevel();
  void Clear();

  float BorderSize(Side side) const;
  /// Throws `std::invalid_argument` for a diagonal side.
  const Rect& BorderRect(Side side) const;
  /// Throw `std::invalid_argument` for a straight side.
  const Rect& OuterCornerRect(Side side) const;
  const Rect& InnerCornerRect(Side side) const;

  void Describe(Fields& fields) override;

 private:
  void OnDestroy() override;
  MeshRenderer* Renderer();

  Ref<MeshRenderer> _meshRenderer;
};

}  // namespace ember
