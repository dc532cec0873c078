/*
 * Checks the cost grids that characters walk on, from one grid's array up to a whole scene. A grid
 * answers in its own cells, while the collection takes world cells, picks a grid by its offset and
 * area, and asks that one. The later tests build boxes in a small scene and have them written into
 * grids as walls or freed again. Those tests share the collection held by the input context, so a
 * grid has to be registered there before an update can reach it.
 */
#include "town/characters/paths/grid_data.h"

#include <memory>
#include <vector>

#include "app/town/objects/object_view.h"
#include "app/town/objects/view_instance.h"
#include "ecs/contexts/input_context.h"
#include "engine/iso/iso_object.h"
#include "engine/scene/node.h"
#include "support/game/game_test.h"
#include "town/characters/paths/grid_data_collection.h"
#include "town/characters/paths/grid_data_utilities.h"
#include "town/characters/paths/grid_data_view.h"

namespace ember {
namespace {

// The offset is the world cell of the grid's own cell (0, 0). Costs start at zero, so a test sets
// just the cells it cares about.
std::shared_ptr<GridData> Grid(Vec2i offset, int width, int height, std::string scene = {}) {
  auto grid = std::make_shared<GridData>(width, height);
  grid->Offset = offset;
  grid->sceneName = std::move(scene);
  return grid;
}

// Gives world cells, with the offset already added, row by row. Expected lists must therefore be
// sorted by y and then by x.
std::vector<Vec2i> Blocked(const GridData& grid) {
  std::vector<Vec2i> cells;
  for (int y = 0; y < grid.Height; ++y) {
    for (int x = 0; x < grid.Width; ++x) {
      if (grid.GetValue(x, y) == GridData::kBlocked) cells.push_back(grid.Offset + Vec2i(x, y));
    }
  }
  return cells;
}

TEST(GridData, KeepsCostsWithinItsRangeAndBlocksAllAround) {
  GridData grid(3, 2);
  // Costs are clamped, so -5 is stored as 0 and 250 as 100. The writes to (3, 0) and (-1, 1) must
  // be dropped: by plain row arithmetic they would land at index 3 and index 2, which the expected
  // array shows still at 0.
  grid.SetValue(0, 0, -5);
  grid.SetValue(1, 0, 250);
  grid.SetValue(2, 1, 42);
  grid.SetValue(3, 0, 7);
  grid.SetValue(-1, 1, 7);
  EXPECT_EQ(grid.Nodes(), (std::vector<int>{0, 100, 0, 0, 0, 42}));
  for (const Vec2i& outside : {Vec2i(-1, 0), Vec2i(0, -1), Vec2i(3, 0), Vec2i(0, 2)}) {
    EXPECT_EQ(grid.GetValue(outside.x, outside.y), GridData::kBlocked);
  }
  // A negative width gives an empty array and no failure.
  EXPECT_EQ(GridData(-1, 4).Nodes().size(), 0u);
}

TEST(GridData, ResizingKeepsTheFirstCostsInArrayOrder) {
  GridData grid(2, 2);
  grid.SetValue(1, 0, 10);
  grid.SetValue(0, 1, 20);
  // Costs keep their array index, not their cell. The 20 written at (0, 1) has index 2 at width 2,
  // and at width 3 index 2 is cell (2, 0).
  grid.Width = 3;
  grid.Resize();
  EXPECT_EQ(grid.Nodes(), (std::vector<int>{0, 10, 20, 0, 0, 0}));
  grid.AllBlocks();
  EXPECT_EQ(grid.Nodes(), std::vector<int>(6, GridData::kBlocked));
}

TEST(GridDataCollection, AnswersACellFromTheFirstGridThatHoldsIt) {
  GridDataCollection collection;
  // The first grid covers world cells 10 to 13 both ways and the second 12 to 15, so they overlap
  // at 12 and 13. World cell (13, 13) is (3, 3) in the first and (1, 1) in the second, which is
  // why the two costs differ.
  auto first = Grid({10, 10}, 4, 4, "a");
  auto second = Grid({12, 12}, 4, 4, "b");
  first->SetValue(3, 3, 30);
  second->SetValue(1, 1, 60);
  GridDataCollectionUtilities::Add(collection, first);
  GridDataCollectionUtilities::Add(collection, second);

  EXPECT_EQ(collection.GetValue(13, 13), 30);
  // Just the second grid holds (15, 15), at its untouched cell (3, 3). No grid holds (9, 10), and
  // ground outside the grids counts as blocked.
  EXPECT_EQ(collection.GetValue(15, 15), 0);
  EXPECT_EQ(collection.GetValue(9, 10), GridData::kBlocked);
  // Asking one grid directly skips the search order, so the second grid's own cost shows. A null
  // grid answers like ground outside.
  EXPECT_EQ(GridDataCollection::GetValue(13, 13, second.get()), 60);
  EXPECT_EQ(GridDataCollection::GetValue(13, 13, nullptr), GridData::kBlocked);
  EXPECT_EQ(collection.GetGridData("b"), second);
  EXPECT_EQ(collection.GetGridData(""), nullptr);

  // A second registration is an error, and the first entry still answers.
  GridDataCollectionUtilities::Add(collection, second);
  // The repeated grid is still appended, so the list grows to three entries.
  EXPECT_EQ(collection.GridDatas.size(), 3u);
  EXPECT_EQ(GridDataCollectionUtilities::GetGridDataByPoint(collection, {13, 13}), first);
}

TEST(GridDataCollection, FindsTheNearestFreeCellAwayFromWalls) {
  GridDataCollection collection;
  auto grid = Grid({0, 0}, 6, 6, "yard");
  GridDataCollectionUtilities::Add(collection, grid);
  // The wall fills column 3 from edge to edge. Cells (2, 2) and (4, 2) are equally near to (3, 2),
  // and the answer is the one with the lower x.
  for (int y = 0; y < 6; ++y) grid->SetValue(3, y, GridData::kBlocked);

  // Next to the wall is nearest, but only a cell with free neighbours all round passes the depth check.
  EXPECT_EQ(collection.GetNearestPosition(3, 2, false, "yard"), Vec2(2, 2));
  // The depth check refuses (2, 2) and (4, 2) because they touch the wall. It refuses (5, 2) too,
  // since its neighbours at x = 6 lie outside the grid and count as blocked, which leaves (1, 2)
  // as the nearest.
  EXPECT_EQ(collection.GetNearestPosition(3, 2, true, "yard"), Vec2(1, 2));
  // A scene name that no grid carries does not end the search; the yard's grid still answers.
  EXPECT_EQ(collection.GetNearestPosition(3, 2, true, "elsewhere"), Vec2(1, 2));

  grid->AllBlocks();
  // With no free cell left the asked position comes back unchanged, fraction included, so a caller
  // cannot take the result as proof of a free cell.
  EXPECT_EQ(collection.GetNearestPosition(3.5f, 2, true, "yard"), Vec2(3.5f, 2));
}

// Puts an empty collection into the input context for each test, so the grids a test registers or
// creates are the ones it finds there.
class GridFill : public GameTest {
 public:
  GridFill() { contexts().input.ReplaceGridDataCollection(std::make_shared<GridDataCollection>()); }

  static IsoObject& Box(Node& parent, Vec3 position, Vec3 size, bool inGrid = true) {
    Node& node = Node::Create("Box", &parent);
    auto& box = node.Add<IsoObject>();
    box.SetSize(size);
    box.IsUpdateDataGrid = inGrid;
    box.SetPosition(position);
    return box;
  }

  static GridDataCollection& Collection() { return *contexts().input.gridDataCollection().value; }

  Scene& Yard() { return LoadSceneText(R"({"nodes": [{"name": "Yard", "behaviours": {"IsoWorld": {}}}]})"); }
};

TEST_F(GridFill, BlocksTheCellsUnderTallObjectsOnly) {
  Node& root = *Yard().Roots()[0];
  auto grid = Grid({0, 0}, 10, 10);
  // A fractional start moves up to the next cell and a part of a cell counts whole. x 3.2 with
  // width 2 gives columns 4 and 5, and y 5 with depth 1.5 gives rows 5 and 6.
  IsoObject& crate = Box(root, {3.2f, 5.0f, 0}, {2.0f, 1.5f, 1});
  // Each of the other four boxes is left out for one reason of its own: too low, not marked for
  // the grid, a LocalPoint on its node, or a PointViewInstance on its parent. All of them stand
  // inside the 10 by 10 grid, so a failed exclusion would show as an extra cell.
  IsoObject& flat = Box(root, {0, 0, 0}, {1, 1, 0.1f});
  IsoObject& unmarked = Box(root, {7, 7, 0}, {1, 1, 1}, false);
  IsoObject& point = Box(root, {8, 1, 0}, {1, 1, 1});
  point.GetNode().Add<LocalPoint>();
  Node& seat = Node::Create("Seat", &root);
  seat.Add<PointViewInstance>();
  IsoObject& underSeat = Box(seat, {1, 8, 0}, {1, 1, 1});

  const std::vector<IsoObject*> objects{&crate, &flat, &unmarked, &point, &underSeat};
  GridDataUtilities::Fill(*grid, objects, false);
  EXPECT_EQ(Blocked(*grid), (std::vector<Vec2i>{{4, 5}, {5, 5}, {4, 6}, {5, 6}}));

  // The last argument chooses the direction: false writes walls, true frees the same cells.
  GridDataUtilities::Fill(*grid, std::vector<IsoObject*>{&crate}, true);
  EXPECT_TRUE(Blocked(*grid).empty());
}

TEST_F(GridFill, UpdatesTheGridUnderTheFirstObjectOrElseThatOfItsScene) {
  Scene& scene = Yard();
  Node& root = *scene.Roots()[0];
  auto far = Grid({100, 100}, 4, 4, "far");
  auto own = Grid({0, 0}, 4, 4, scene.Name());
  GridDataCollectionUtilities::Add(Collection(), far);
  GridDataCollectionUtilities::Add(Collection(), own);

  // The first object stands outside every grid, so its scene's grid is the one written.
  IsoObject& outside = Box(root, {50, 50, 0}, {1, 1, 1});
  IsoObject& inside = Box(root, {1, 1, 0}, {1, 1, 1});
  Collection().UpdateGrid(std::vector<IsoObject*>{&outside, &inside}, false);
  // The box at (50, 50) leaves no mark here because this grid ends at cell 3.
  EXPECT_EQ(Blocked(*own), (std::vector<Vec2i>{{1, 1}}));
  EXPECT_TRUE(Blocked(*far).empty());

  // Now the first object itself stands in a grid, so its position finds the grid without the
  // scene's name.
  Collection().UpdateGrid(std::vector<IsoObject*>{&inside}, true);
  EXPECT_TRUE(Blocked(*own).empty());
}

TEST_F(GridFill, AViewJoinsTheCollectionUnderItsSceneAndCanBakeItsGrid) {
  Scene& scene = Yard();
  Node& root = *scene.Roots()[0];
  Box(root, {2, 3, 0}, {2, 1, 1});
  Box(root, {5.5f, 4, 0}, {1, 1, 1});
  auto& view = Node::Create("Grid", &root).Add<GridDataView>();
  // Gives the view time to start and to register its grid, which the following lines index.
  Wait(0.05);
  ASSERT_EQ(Collection().GridDatas.size(), 1u);
  EXPECT_EQ(Collection().GridDatas[0], view.GridData);
  EXPECT_EQ(view.GridData->sceneName, scene.Name());

  // The baked walls lie where the buildings' own updates put them later.
  view.TryFill();
  // World cell (2, 3) is the baked grid's own cell (1, 0), so the comparison below depends on
  // Blocked adding the offset.
  EXPECT_EQ(view.GridData->Offset, Vec2i(1, 3));
  EXPECT_EQ(Blocked(*view.GridData), (std::vector<Vec2i>{{2, 3}, {3, 3}, {6, 4}}));
  // The first child is the box two cells wide. Freeing it must clear exactly (2, 3) and (3, 3); if
  // baking and updating rounded differently, a stray wall would stay behind.
  IsoObject* crate = root.Child(0).Get<IsoObject>();
  Collection().UpdateGrid(std::vector<IsoObject*>{crate}, true);
  EXPECT_EQ(Blocked(*view.GridData), (std::vector<Vec2i>{{6, 4}}));
  // Cells share no vertices in the mesh: each has four of its own.
  EXPECT_EQ(view.Mesh().vertices.size(), static_cast<size_t>(view.GridData->Width * view.GridData->Height * 4));
}

}  // namespace
}  // namespace ember
