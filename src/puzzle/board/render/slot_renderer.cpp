/*
 * Turns a list of cell coordinates into one triangle mesh and hands it to the node's mesh
 * renderer. `SlotRenderer::Rebuild` runs a temporary `MeshBuild`, whose constructor makes the
 * quads and merges their corners, and whose `Make` finds the outline, insets it and adds the
 * border pieces. The stages share one point array and refer to it by index, so their order
 * matters: points are split before borders copy the faces, and moved before pieces are placed on
 * them. Border widths and atlas rectangles are read back from the `SlotRenderer` through its
 * getters.
 */
#include "puzzle/board/render/slot_renderer.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/level/levels_asset_decompose.h"
#include "puzzle/board/project.h"

namespace ember {
namespace {

using S = SideExtension;

/// The mesh's working records, made anew by each rebuild.
class MeshBuild {
 public:
  // Corners are indices into `_points`, so moving one point moves every face that shares it.
  struct Face {
    int sortID = 0;
    /// Point numbers of the corners; -1 where a stand-alone face has none.
    int bl = -1, br = -1, tl = -1, tr = -1;
  };
  struct Cell {
    Vec2i coord{0, 0};
    int face = 0;
    // The sides, diagonals included, towards which a drawn cell lies. `SplitPinches` later drops
    // some diagonals, so that `FindBorders` treats them as empty.
    std::vector<Side> near;
    int sortID = 0;

    bool Has(Side side) const { return std::ranges::find(near, side) != near.end(); }
    void Drop(Side side) { std::erase(near, side); }
  };
  struct Border {
    // A copy taken when the border is found: later changes to the cell's corner numbers do not
    // reach it, but moves of the points themselves do.
    Face face;
    int sortID = 0;
    Side side = Side::Null;
    // Chooses the outer or the inner rectangle for a corner piece; strips do not read it.
    bool outer = false;
    /// The drawn cell it belongs to; -1 for the pieces that fill a pinch.
    int cell = -1;
  };

  MeshBuild(const SlotRenderer& renderer, const std::vector<Vec2i>& cells)
      : _renderer(renderer), _offset(Project::Settings().SlotOffset) {
    MakeCells(cells);
    ShareVertices();
  }

  TriangleMesh Make() {
    // With an inset, cells that touch at a corner must be parted before the borders are found.
    // Without one they stay joined, and the pinch is filled with extra pieces instead.
    if (AnyOffset()) SplitPinches();
    FindBorders();
    if (!AnyOffset()) FillPinches();
    Inset();
    // From here on points are added only by `AddPiece`, which stores one atlas place with each, so
    // point `cellPoints + n` belongs to `_extraUv[n]`.
    const std::size_t cellPoints = _points.size();
    AddCornerPieces();
    AddStrips();
    return Assemble(cellPoints);
  }

 private:
  bool AnyOffset() const {
    return _renderer.offsetLeft > 0 || _renderer.offsetRight > 0 || _renderer.offsetTop > 0 ||
           _renderer.offsetBottom > 0;
  }

  int AddPoint(Vec2 position) {
    _points.push_back(position);
    return static_cast<int>(_points.size()) - 1;
  }

  // Null when the cell is not drawn. The pointer stays valid through the build because `_cells`
  // does not grow after `MakeCells`.
  Cell* CellAt(Vec2i coord) {
    const auto found = std::ranges::find_if(_cells, [coord](const Cell& cell) { return cell.coord == coord; });
    return found == _cells.end() ? nullptr : &*found;
  }

  void MakeCells(const std::vector<Vec2i>& cells) {
    const auto drawn = [&cells](Vec2i coord) { return std::ranges::find(cells, coord) != cells.end(); };
    for (const Vec2i& coord : cells) {
      constexpr int kRowWeight = 100;
      // Higher rows get smaller numbers: (3, 2) gives -197, (4, 2) gives -196 and (0, 1) gives
      // -100. Rows stay apart only while the x values in the list differ by less than 100.
      Cell cell{coord, static_cast<int>(_faces.size()), {}, coord.x - kRowWeight * coord.y};
      for (const Side side : S::AllSides) {
        if (drawn(coord + S::ToVector2Int(side))) cell.near.push_back(side);
      }
      const float x = static_cast<float>(coord.x) * _offset;
      const float y = static_cast<float>(coord.y) * _offset;
      Face face{cell.sortID, AddPoint({x, y}), AddPoint({x + _offset, y}), AddPoint({x, y + _offset}),
                AddPoint({x + _offset, y + _offset})};
      _faces.push_back(face);
      _cells.push_back(std::move(cell));
    }
  }

  /// Points at the same place become one, in the order they first appear.
  void ShareVertices() {
    std::vector<Vec2> shared;
    std::vector<int> renumber(_points.size());
    for (std::size_t i = 0; i < _points.size(); ++i) {
      const auto found = std::ranges::find(shared, _points[i]);
      // For a new place this is the size of `shared`, which is the number the point gets when it
      // is appended below. Cells (0, 0) and (1, 0) at cell size 1 have eight corners, renumbered
      // 0, 1, 2, 3, 1, 4, 3, 5, which leaves six points.
      renumber[i] = static_cast<int>(found - shared.begin());
      if (found == shared.end()) shared.push_back(_points[i]);
    }
    _points = std::move(shared);
    for (Face& face : _faces) {
      for (int* corner : {&face.bl, &face.br, &face.tl, &face.tr})
        *corner = renumber[static_cast<std::size_t>(*corner)];
    }
  }

  /// Two cells that touch only at a corner get a point each there, so that their outlines can be inset apart.
  void SplitPinches() {
    for (Cell& cell : _cells) {
      if (!cell.Has(Side::TopRight) || cell.Has(Side::Right) || cell.Has(Side::Top)) continue;
      Face& face = _faces[static_cast<std::size_t>(cell.face)];
      // This cell takes the new point and the diagonal neighbour keeps the old one. Left shared,
      // the point would be moved by the outline of both cells, and the opposite moves would work
      // against each other.
      face.tr = AddPoint(_points[static_cast<std::size_t>(face.tr)]);
      // With the diagonal forgotten on both cells, and the two straight sides beside it empty,
      // `FindBorders` gives each cell an outer corner here.
      cell.Drop(Side::TopRight);
      if (Cell* other = CellAt(cell.coord + Vec2i(1, 1))) other->Drop(Side::BottomLeft);
    }
    for (Cell& cell : _cells) {
      if (!cell.Has(Side::TopLeft) || cell.Has(Side::Left) || cell.Has(Side::Top)) continue;
      Face& face = _faces[static_cast<std::size_t>(cell.face)];
      face.tl = AddPoint(_points[static_cast<std::size_t>(face.tl)]);
      cell.Drop(Side::TopLeft);
      if (Cell* other = CellAt(cell.coord + Vec2i(-1, 1))) other->Drop(Side::BottomRight);
    }
  }

  // Records each side without a neighbour as a strip, and diagonals as corners where the outline
  // bends. For cells (0, 0), (1, 0) and (0, 1), the first has its right and top neighbours but not
  // the top right one, so it gets an inner corner there. A lone cell gets four strips and four
  // outer corners.
  void FindBorders() {
    for (std::size_t index = 0; index < _cells.size(); ++index) {
      const Cell& cell = _cells[index];
      for (const Side side : S::AllSides) {
        if (cell.Has(side)) continue;
        const bool before = cell.Has(S::RotateSide(side, -1));
        const bool after = cell.Has(S::RotateSide(side, 1));
        // A diagonal is a corner only where both straight sides beside it agree: both drawn, or neither.
        if (!S::IsStraight(side) && before != after) continue;
        _borders.push_back(
            {_faces[static_cast<std::size_t>(cell.face)], cell.sortID, side, !after, static_cast<int>(index)});
      }
    }
  }

  /// With no inset, two cells that touch at a corner get inner corners in the empty cells beside them.
  void FillPinches() {
    for (const Cell& cell : _cells) {
      const Face& face = _faces[static_cast<std::size_t>(cell.face)];
      if (cell.Has(Side::TopRight) && !cell.Has(Side::Right) && !cell.Has(Side::Top)) {
        // For cells (0, 0) and (1, 1) the shared point is (1, 1) at cell size 1. The top left
        // piece extends from it into empty cell (0, 1), and the bottom right one into empty cell
        // (1, 0). Only the corner that `GetPoint` will ask for is set in each face.
        _borders.push_back({Face{.sortID = cell.sortID, .tl = face.tr}, cell.sortID, Side::TopLeft, false});
        _borders.push_back({Face{.sortID = cell.sortID, .br = face.tr}, cell.sortID, Side::BottomRight, false});
      }
      if (cell.Has(Side::TopLeft) && !cell.Has(Side::Left) && !cell.Has(Side::Top)) {
        _borders.push_back({Face{.sortID = cell.sortID, .tr = face.tl}, cell.sortID, Side::TopRight, false});
        _borders.push_back({Face{.sortID = cell.sortID, .bl = face.tl}, cell.sortID, Side::BottomLeft, false});
      }
    }
  }

  // The two ends of a straight side, as point numbers. Callers match the border to a straight side
  // first, and so dereference the result unchecked.
  static std::optional<std::pair<int, int>> GetBorder(const Face& face, Side side) {
    switch (side) {
      case Side::Right:
        return std::pair(face.br, face.tr);
      case Side::Top:
        return std::pair(face.tr, face.tl);
      case Side::Left:
        return std::pair(face.bl, face.tl);
      case Side::Bottom:
        return std::pair(face.bl, face.br);
      default:
        return std::nullopt;
    }
  }

  static int GetPoint(const Face& face, Side side) {
    switch (side) {
      case Side::TopRight:
        return face.tr;
      case Side::TopLeft:
        return face.tl;
      case Side::BottomLeft:
        return face.bl;
      case Side::BottomRight:
        return face.br;
      default:
        return -1;
    }
  }

  // Moves the outline inwards one side at a time. A corner point lies on two sides and gets both
  // moves: with `offsetRight` 0.1 and `offsetTop` 0.2 at cell size 1, the top right corner of a
  // lone cell goes from (1, 1) to (0.9, 0.8).
  void Inset() {
    const std::array<std::pair<Side, Vec2>, 4> moves{{
        {Side::Right, {-_renderer.offsetRight * _offset, 0}},
        {Side::Top, {0, -_renderer.offsetTop * _offset}},
        {Side::Left, {_renderer.offsetLeft * _offset, 0}},
        {Side::Bottom, {0, _renderer.offsetBottom * _offset}},
    }};
    for (const auto& [side, move] : moves) {
      std::vector<int> moved;
      for (const Border& border : _borders) {
        if (border.side != side) continue;
        const auto edge = GetBorder(border.face, side);
        for (const int point : {edge->first, edge->second}) {
          // Neighbouring cells share the points between their edges, so each point is listed once
          // per side; otherwise the middle of a two-cell edge would move twice as far as its ends.
          if (point >= 0 && std::ranges::find(moved, point) == moved.end()) moved.push_back(point);
        }
      }
      for (const int point : moved) _points[static_cast<std::size_t>(point)] += move;
    }
  }

  // Appends a quad with four points of its own. They are not merged with the cells' points,
  // because a point carries only one atlas place.
  void AddPiece(int sortID, Rect place, const Rect& texture) {
    const auto add = [&](Vec2 position, Vec2 uv) {
      _extraUv.push_back(uv);
      return AddPoint(position);
    };
    Face face{sortID};
    face.bl = add(place.min, texture.min);
    face.br = add({place.max.x, place.min.y}, {texture.max.x, texture.min.y});
    face.tl = add({place.min.x, place.max.y}, {texture.min.x, texture.max.y});
    face.tr = add(place.max, texture.max);
    _pieces.push_back(face);
  }

  void AddCornerPieces() {
    for (const Side corner : S::OnlySlantedSides) {
      const Vec2 size =
          Vec2(_renderer.BorderSize(S::Horizontal(corner)), _renderer.BorderSize(S::Vertical(corner))) * _offset;
      // A corner piece is as wide as the strip on its horizontal side and as high as the one on
      // its vertical side, so it needs both.
      if (size.x == 0 || size.y == 0) continue;
      for (const Border& border : _borders) {
        if (border.side != corner) continue;
        const int point = GetPoint(border.face, corner);
        if (point < 0) continue;
        // The piece touches the outline point with one corner and extends diagonally away from the
        // cell. For a top right corner at (1, 1) with size (0.2, 0.4), the centre is (1.1, 1.2)
        // and the piece ends at (1.2, 1.4).
        const Vec2 centre =
            _points[static_cast<std::size_t>(point)] +
            Vec2(size.x / 2 * static_cast<float>(S::X(corner)), size.y / 2 * static_cast<float>(S::Y(corner)));
        AddPiece(border.sortID, Rect::Around(centre, size),
                 border.outer ? _renderer.OuterCornerRect(corner) : _renderer.InnerCornerRect(corner));
      }
    }
  }

  void AddStrips() {
    for (const Side side : S::OnlyStraightSides) {
      const float across = _renderer.BorderSize(side) * _offset;
      if (across == 0) continue;
      for (const Border& border : _borders) {
        if (border.side != side) continue;
        const auto [from, to] = *GetBorder(border.face, side);
        const Vec2 p = _points[static_cast<std::size_t>(from)];
        const Vec2 q = _points[static_cast<std::size_t>(to)];
        // A strip on the left or right side runs vertically, so its length is measured along y and
        // its thickness along x.
        const bool isVertical = S::IsHorizontal(side);
        const float along = isVertical ? std::abs(p.y - q.y) : std::abs(p.x - q.x);
        const Vec2 outward(static_cast<float>(S::X(side)), static_cast<float>(S::Y(side)));
        const Vec2 centre = (p + q) * 0.5f + outward * (across / 2);
        Rect place = Rect::Around(centre, isVertical ? Vec2(across, along) : Vec2(along, across));
        const Cell* cell = border.cell >= 0 ? &_cells[static_cast<std::size_t>(border.cell)] : nullptr;
        for (const int k : {-1, 1}) {
          // A drawn diagonal beside this empty side means that the outline turns there. A right
          // strip whose top right cell is drawn, for instance, grows upwards by `sizeTop`. Both
          // ends are checked separately.
          if (!cell || !cell->Has(S::RotateSide(side, k))) continue;
          // Where the outline turns in, the strip reaches into the corner.
          const Side end = S::RotateSide(side, 2 * k);
          const float reach = _renderer.BorderSize(end) * _offset;
          if (S::X(end) > 0) place.max.x += reach;
          if (S::X(end) < 0) place.min.x -= reach;
          if (S::Y(end) > 0) place.max.y += reach;
          if (S::Y(end) < 0) place.min.y -= reach;
        }
        // The rectangle is looked up by the opposite side, so a strip on the right of a cell shows
        // `BL`.
        AddPiece(border.sortID, place, _renderer.BorderRect(S::OppositeSide(side)));
      }
    }
  }

  TriangleMesh Assemble(std::size_t cellPoints) const {
    TriangleMesh mesh;
    mesh.vertices = _points;
    for (std::size_t i = 0; i < _points.size(); ++i) {
      // Every point gets a first coordinate measured in cells, whatever the cell size.
      mesh.uv.push_back(_points[i] / _offset);
      // Points of the cells carry (-1, 0) here, and only points of border pieces carry an atlas
      // place.
      mesh.secondUv.push_back(i < cellPoints ? Vec2(-1, 0) : _extraUv[i - cellPoints]);
    }
    // Cells go in before pieces, and the stable sort keeps that order among equal numbers, so a
    // cell's quad comes before its own corners and strips.
    std::vector<Face> faces = _faces;
    faces.insert(faces.end(), _pieces.begin(), _pieces.end());
    // Top row first, left to right.
    std::ranges::stable_sort(faces, {}, &Face::sortID);
    for (const Face& face : faces) {
      // Two triangles with the same winding, clockwise when y points up, which share the diagonal
      // from bottom right to top left.
      for (const int point : {face.br, face.bl, face.tl, face.tl, face.tr, face.br}) {
        mesh.triangles.push_back(static_cast<std::uint32_t>(point));
      }
    }
    return mesh;
  }

  const SlotRenderer& _renderer;
  float _offset;
  std::vector<Vec2> _points;
  /// The atlas places of the points after the cells' own.
  std::vector<Vec2> _extraUv;
  std::vector<Cell> _cells;
  std::vector<Face> _faces;
  std::vector<Border> _borders;
  std::vector<Face> _pieces;
};

}  // namespace

// The list is replaced even when this node has no mesh renderer. Other renderers keep their
// present mesh until they are rebuilt.
void SlotRenderer::Rebuild(std::vector<Vec2i> cells) {
  *HighLightedSlots = std::move(cells);
  Rebuild();
}

// An empty list passes through every stage and gives an empty mesh.
void SlotRenderer::Rebuild() {
  MeshRenderer* renderer = Renderer();
  if (!renderer) return;
  renderer->mesh = MeshBuild(*this, *HighLightedSlots).Make();
  if (rewriteMaterial) renderer->sprite = material;
  renderer->sortingLayer = sorting.layerID;
  renderer->sortingOrder = sorting.order;
}

// Replaces the run-wide list as well as this mesh. Without a level assistant, a level or a design
// it returns early and leaves both as they were.
void SlotRenderer::LoadLevel() {
  const ember::LevelAssistant* levels = ember::LevelAssistant::Instance->Get();
  if (!levels) return;
  const LevelsAssetDecompose& catalogue =
      levels->LevelsDecompose ? levels->LevelsDecompose->GetInstance() : LevelsAssetDecompose::BuiltIn().GetInstance();
  if (catalogue.Levels.empty()) return;
  // The index counts from zero: a catalogue of 12 levels is asked for 11.
  const std::shared_ptr<LevelDesign> design = catalogue.GetDesign(static_cast<int>(catalogue.Levels.size()) - 1);
  if (!design) return;
  std::vector<Vec2i> cells;
  for (const SlotSettings& cell : design->slots) cells.push_back(cell.Position);
  Rebuild(std::move(cells));
}

// Empties the list for every renderer, but the mesh of this one only.
void SlotRenderer::Clear() {
  HighLightedSlots->clear();
  if (MeshRenderer* renderer = Renderer()) renderer->mesh = {};
}

// A diagonal gives 0 instead of throwing. The result is in cells, so callers multiply it by the
// cell size.
float SlotRenderer::BorderSize(Side side) const {
  switch (side) {
    case Side::Right:
      return sizeRight;
    case Side::Top:
      return sizeTop;
    case Side::Left:
      return sizeLeft;
    case Side::Bottom:
      return sizeBottom;
    default:
      return 0;
  }
}

const Rect& SlotRenderer::BorderRect(Side side) const {
  switch (side) {
    case Side::Right:
      return BR;
    case Side::Top:
      return BT;
    case Side::Left:
      return BL;
    case Side::Bottom:
      return BB;
    default:
      throw std::invalid_argument("The side is not straight");
  }
}

// The names are flipped vertically against the side: a top right corner takes `oBR`, a bottom left
// one `oTL`.
const Rect& SlotRenderer::OuterCornerRect(Side side) const {
  switch (side) {
    case Side::TopRight:
      return oBR;
    case Side::TopLeft:
      return oBL;
    case Side::BottomLeft:
      return oTL;
    case Side::BottomRight:
      return oTR;
    default:
      throw std::invalid_argument("The side is straight");
  }
}

// Here the names are flipped horizontally instead: a top right corner takes `iTL`, a bottom left
// one `iBR`.
const Rect& SlotRenderer::InnerCornerRect(Side side) const {
  switch (side) {
    case Side::TopRight:
      return iTL;
    case Side::TopLeft:
      return iTR;
    case Side::BottomLeft:
      return iBR;
    case Side::BottomRight:
      return iBL;
    default:
      throw std::invalid_argument("The side is straight");
  }
}

// Looks the component up on first use and keeps it; while none is found, each call looks again.
MeshRenderer* SlotRenderer::Renderer() {
  if (!_meshRenderer) _meshRenderer = GetNode().Get<MeshRenderer>();
  return _meshRenderer.Get();
}

// The run-wide list must not outlast the highlight, or the next renderer to rebuild would draw
// these cells.
void SlotRenderer::OnDestroy() {
  HighLightedSlots->clear();
  ALiveContent::OnDestroy();
}

void SlotRenderer::Describe(Fields& fields) {
  ALiveContent::Describe(fields);
  fields("material", material);
  fields("rewriteMaterial", rewriteMaterial);
  fields("sorting", sorting);
  fields("offsetLeft", offsetLeft);
  fields("offsetRight", offsetRight);
  fields("offsetTop", offsetTop);
  fields("offsetBottom", offsetBottom);
  fields("sizeLeft", sizeLeft);
  fields("sizeRight", sizeRight);
  fields("sizeTop", sizeTop);
  fields("sizeBottom", sizeBottom);
  // The list holds pointers so that `fields` is handed the members themselves and not copies.
  for (const auto& [name, rect] : std::initializer_list<std::pair<const char*, Rect*>>{{"oTL", &oTL},
                                                                                       {"oTR", &oTR},
                                                                                       {"oBL", &oBL},
                                                                                       {"oBR", &oBR},
                                                                                       {"iTL", &iTL},
                                                                                       {"iTR", &iTR},
                                                                                       {"iBL", &iBL},
                                                                                       {"iBR", &iBR},
                                                                                       {"BL", &BL},
                                                                                       {"BR", &BR},
                                                                                       {"BB", &BB},
                                                                                       {"BT", &BT}}) {
    fields(name, *rect);
  }
  fields.Action("LoadLevel", this, &SlotRenderer::LoadLevel);
}

}  // namespace ember
