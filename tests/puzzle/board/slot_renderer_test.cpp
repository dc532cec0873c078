/*
 * Checks the mesh that SlotRenderer builds around a set of cells by counting faces and vertices.
 * The fixture puts the renderer and a MeshRenderer on one node, and the tests call Rebuild and
 * read the result back through Mesh(). Pieces are told apart by their second texture coordinates,
 * so the rectangles under test have different minimum corners.
 */
#include "puzzle/board/render/slot_renderer.h"

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/graphics/mesh_renderer.h"

namespace ember {
namespace {

class SlotMesh : public BoardTest {
 public:
  SlotMesh() : renderer(MakeRenderer()) {}

  SlotRenderer& MakeRenderer() {
    Node& node = Node::Create("Highlight");
    node.Add<MeshRenderer>();
    SlotRenderer& made = node.Add<SlotRenderer>();
    made.sizeLeft = made.sizeRight = made.sizeTop = made.sizeBottom = 1;
    made.oBR = {{0.5f, 0.5f}, {1, 1}};
    made.iTL = {{0, 0.5f}, {0.5f, 1}};
    made.iTR = {{0.25f, 0.5f}, {0.5f, 1}};
    return made;
  }

  const TriangleMesh& Mesh() const { return renderer.GetNode().Require<MeshRenderer>().mesh; }
  // A face is a quad of two triangles, which takes six indices.
  std::size_t Faces() const { return Mesh().triangles.size() / 6; }
  /// How many corners take their picture from `rect`.
  int CornersFrom(const Rect& rect) const { return static_cast<int>(std::ranges::count(Mesh().secondUv, rect.min)); }

  SlotRenderer& renderer;
};

TEST_F(SlotMesh, OneCellGetsFourStripsAndFourOuterCorners) {
  renderer.Rebuild({{0, 0}});
  EXPECT_EQ(Faces(), 9U);
  EXPECT_EQ(Mesh().vertices.size(), 4U + 32U);
  EXPECT_EQ(CornersFrom(renderer.oBR), 1) << "the top right corner piece";
  EXPECT_EQ(Mesh().secondUv[0], Vec2(-1, 0)) << "the cell itself takes the main picture";
}

TEST_F(SlotMesh, AConcaveCornerGetsOneInnerPiece) {
  renderer.Rebuild({{0, 0}, {1, 0}, {0, 1}});
  EXPECT_EQ(CornersFrom(renderer.iTL), 1);
}

TEST_F(SlotMesh, CellsTouchingAtACornerShareItUnlessInset) {
  renderer.Rebuild({{0, 0}, {1, 1}});
  // Vertices of the cells themselves carry (-1, 0). Two separate cells would have 8, and sharing
  // the touching corner leaves 7.
  const auto cellVertices = [&] { return std::ranges::count(Mesh().secondUv, Vec2(-1, 0)); };
  EXPECT_EQ(cellVertices(), 7) << "the pinch is one point";
  EXPECT_EQ(CornersFrom(renderer.iTR), 1) << "an inner corner in the empty cell to the right of the pinch";

  renderer.offsetLeft = renderer.offsetRight = renderer.offsetTop = renderer.offsetBottom = 0.1f;
  // Without an argument the last set of cells is built again, now with the new offsets.
  renderer.Rebuild();
  EXPECT_EQ(cellVertices(), 8) << "split, so that each outline moves in on its own";
  EXPECT_EQ(CornersFrom(renderer.iTR), 0);
}

TEST_F(SlotMesh, ASideWithoutStripsGetsNoCornersOnIt) {
  renderer.sizeTop = 0;
  renderer.Rebuild({{0, 0}});
  EXPECT_EQ(Faces(), 1U + 3U + 2U) << "no top strip, and only the two lower corners";
  // An empty set must also clear the faces left from the build before.
  renderer.Rebuild({});
  EXPECT_TRUE(Mesh().triangles.empty());
  // Strips exist only for straight sides and outer corners only for diagonal ones, so the wrong
  // kind of side throws.
  EXPECT_THROW(renderer.BorderRect(Side::TopLeft), std::invalid_argument);
  EXPECT_THROW(renderer.OuterCornerRect(Side::Top), std::invalid_argument);
}

}  // namespace
}  // namespace ember
