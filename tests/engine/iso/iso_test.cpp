/*
 * Checks the drawing order of boxes on an isometric ground, first on the bare sorter and then
 * through scene objects. A higher rank is drawn further in front, and a smaller x or y is nearer
 * to the viewer. The sorter tests move boxes about and compare the ranks with a rule or a plain
 * sort worked out beside them. The object tests load a scene with a 4 by 2 tile and a height of 3,
 * and check that a changed position, size or parent reaches both the node's place and the ranks.
 */
#include <functional>
#include <numeric>
#include <random>

#include "engine/iso/iso_object.h"
#include "engine/iso/iso_world.h"
#include "support/engine_test.h"

namespace ember {
namespace {

IsoBox BoxAt(Vec3 position, Vec3 size) { return {position, position + size}; }

TEST(IsoSorterTest, FigureWalksRoundALongBuilding) {
  IsoSorter sorter;
  const IsoSorter::Id figure = sorter.Add({});
  const IsoSorter::Id building = sorter.Add(BoxAt({0, 0, 0}, {10, 2, 3}));
  const IsoSorter::Id carpet = sorter.Add(BoxAt({-9, -9, 0}, {12, 12, 0}));

  // No single depth per box gives these answers. At (9, -1) the figure's middle has x + y = 9
  // against the building's 6, so it is further away, yet it stands in front because its y ends
  // where the building's begins. The brushing cases sink 0.3 into the building and still have to
  // fall on the nearer side.
  const std::tuple<const char*, Vec3, bool> cases[] = {{"at the far end of the front", {9, -1, 0}, true},
                                                       {"at the near end of the back", {0, 2, 0}, false},
                                                       {"at the near gable", {-1, 1, 0}, true},
                                                       {"at the far gable", {10, 0, 0}, false},
                                                       {"brushing the front", {8, -0.7f, 0}, true},
                                                       {"brushing the back", {1, 1.7f, 0}, false},
                                                       {"on the roof", {9, 1, 3}, true}};
  for (const auto& [name, position, isInFront] : cases) {
    sorter.Move(figure, BoxAt(position, {1, 1, 2}));
    EXPECT_EQ(sorter.RankOf(figure) > sorter.RankOf(building), isInFront) << name;
    EXPECT_EQ(sorter.RankOf(carpet), 1) << name;
  }
}

TEST(IsoSorterTest, StaysRightWhileBoxesComeMoveAndGo) {
  const auto overlap = [](const IsoBox& a, const IsoBox& b) { return Rect{a.min, a.max}.Overlaps({b.min, b.max}); };
  // On the screen a box spans the columns from min.x - max.y to max.x - min.y, and a unit of
  // height rises as far as two of ground depth. So a hides b if their columns meet, a's top
  // reaches past b's nearest corner, and a lies wholly on the near side along x or y.
  const auto hides = [](const IsoBox& a, const IsoBox& b) {
    const bool sharesColumns = a.min.x - a.max.y < b.max.x - b.min.y && b.min.x - b.max.y < a.max.x - a.min.y;
    const bool reachesUp = a.max.x + a.max.y + 2 * a.max.z > b.min.x + b.min.y;
    return sharesColumns && reachesUp && (a.max.x <= b.min.x || a.max.y <= b.min.y);
  };
  std::mt19937 random(1);
  IsoSorter sorter;
  std::map<IsoSorter::Id, IsoBox> boxes;
  for (int step = 0; step < 1500; ++step) {
    const Vec3 position{random() % 24, random() % 24, 0};
    const IsoBox box = BoxAt(position, Vec3{1 + random() % 7, 1 + random() % 3, 1 + random() % 3});
    const auto blocker = std::ranges::find_if(boxes, [&](const auto& other) { return overlap(box, other.second); });
    // Footprints must stay apart, or neither box need be in front of the other. A box that would
    // overlap is dropped, except on every fifth step, when the one in its way is removed instead.
    if (blocker != boxes.end()) {
      if (step % 5 != 0) continue;
      sorter.Remove(blocker->first);
      boxes.erase(blocker);
    } else if (step % 3 == 0 && !boxes.empty()) {
      // The assignment inside the call keeps the map in step with the sorter, which the check
      // below relies on.
      sorter.Move(boxes.begin()->first, boxes.begin()->second = box);
    } else {
      boxes[sorter.Add(box)] = box;
    }
    if (step % 4 != 0) continue;
    for (const auto& [front, frontBox] : boxes) {
      for (const auto& [back, backBox] : boxes) {
        // A box paired with itself passes, since its sides are at least 1 long and it cannot lie
        // before itself.
        ASSERT_TRUE(!hides(frontBox, backBox) || sorter.RankOf(front) > sorter.RankOf(back)) << "step " << step;
      }
    }
  }
}

// Boxes far apart never hide one another, so only their distance ranks them: further first, and by the order they came
// in where equally far. The order is kept from one ranking to the next, and must come out the same however many move.
TEST(IsoSorterTest, RanksBoxesApartByDistanceHoweverManyMove) {
  constexpr int kBoxes = 40;
  IsoSorter sorter;
  std::vector<IsoSorter::Id> ids;
  const auto placeAll = [&](auto distanceOf) {
    for (int box = 0; box < kBoxes; ++box) {
      // Here x + y comes to distanceOf(box) alone, while x - y grows by about 200 from box to box,
      // so no two share a column.
      const Vec3 position{100.0f * static_cast<float>(box), -100.0f * static_cast<float>(box) + distanceOf(box), 0};
      if (std::ssize(ids) == box) ids.push_back(sorter.Add(BoxAt(position, {1, 1, 1})));
      sorter.Move(ids[box], BoxAt(position, {1, 1, 1}));
    }
  };
  const auto ranked = [&] {
    std::vector<int> ranks;
    for (const IsoSorter::Id id : ids) ranks.push_back(sorter.RankOf(id));
    return ranks;
  };
  const auto expected = [&](auto distanceOf) {
    std::vector<int> order(kBoxes);
    std::iota(order.begin(), order.end(), 0);
    // Further boxes come first, and the stable sort leaves equal ones in the order they were
    // added. Ranks count from 1, so the furthest box gets 1.
    std::ranges::stable_sort(order, std::greater(), distanceOf);
    std::vector<int> ranks(kBoxes);
    for (int place = 0; place < kBoxes; ++place) ranks[order[place]] = place + 1;
    return ranks;
  };

  // In turn: the order reversed, reversed back, a single box moved, and two layouts full of ties.
  // In the third only box 7 changes, from -7 to 100, and goes from rank 8 to rank 1.
  const std::function<float(int)> layouts[] = {
      [](int box) { return static_cast<float>(box); },
      [](int box) { return static_cast<float>(-box); },
      [](int box) { return box == 7 ? 100.0f : static_cast<float>(-box); },
      [](int box) { return static_cast<float>(box % 3); },
      [](int box) { return static_cast<float>((box * 17) % 11); },
  };
  for (std::size_t layout = 0; layout < std::size(layouts); ++layout) {
    placeAll(layouts[layout]);
    EXPECT_EQ(ranked(), expected(layouts[layout])) << "layout " << layout;
  }
  sorter.Remove(ids[3]);
  ids.erase(ids.begin() + 3);
  // Its distance is 5000 - 5050 = -50, nearer than the rest, so it comes last. The 39 boxes left
  // close the gap of the removed one, which makes its rank 40.
  const IsoSorter::Id added = sorter.Add(BoxAt({5000, -5050, 0}, {1, 1, 1}));
  EXPECT_EQ(sorter.RankOf(added), kBoxes);
}

class IsoObjectTest : public EngineTest {};

TEST_F(IsoObjectTest, PlacesItsNodeAndCarriesTheObjectsBelow) {
  Scene& scene = LoadSceneText(R"({"nodes": [
    {"name": "World", "behaviours": {"IsoWorld": {"tileSize": [4, 2], "tileHeight": 3}}},
    {"name": "House", "behaviours": {"IsoObject": {"position": [2, 1, 0]}}, "children": [
      {"name": "Door", "behaviours": {"IsoObject": {"position": [-1, 0, 1]}}}]},
    {"name": "Tree", "behaviours": {"IsoObject": {"position": [4, 1, 0]}}}]})");
  auto& house = scene.Find("House")->Require<IsoObject>();
  auto& door = scene.Find("House/Door")->Require<IsoObject>();
  auto& tree = scene.Find("Tree")->Require<IsoObject>();
  EXPECT_EQ(door.Position(), Vec3(1, 1, 1));
  // The door stands at (2, 1, 0) + (-1, 0, 1) = (1, 1, 1). Its node goes to x = (1 - 1) * 2 = 0
  // and y = (1 + 1) * 1 + 1 * 3 = 5. No tick is needed between a change and its result.
  EXPECT_EQ(door.GetNode().Position(), Vec3(0, 5, 0));
  EXPECT_GT(door.DepthRank(), tree.DepthRank());

  house.SetPosition({7, 1, 0});
  EXPECT_EQ(door.GetNode().Position(), Vec3(10, 10, 0));
  EXPECT_LT(door.DepthRank(), tree.DepthRank());

  tree.SetPosition({9, 1, 0});
  EXPECT_EQ(tree.GetNode().Position(), Vec3(16, 10, 0));
  EXPECT_GT(house.DepthRank(), tree.DepthRank());

  const IsoProjection projection = IsoWorld::ProjectionAt(tree.GetNode());
  EXPECT_EQ(projection.ToGround({16, 10}), Vec2(9, 1));
  // The matrix leaves height out of y and hands it on as z: 2 * 3 = 6.
  EXPECT_EQ(projection.Matrix() * Vec4(9, 1, 2, 1), Vec4(16, 10, 6, 1));
}

// Objects at rest are not looked at in a tick, so what changes their placement other than a new position has to wake
// them.
TEST_F(IsoObjectTest, FollowsANewParentAndANewSizeAfterResting) {
  Scene& scene = LoadSceneText(R"({"nodes": [
    {"name": "World", "behaviours": {"IsoWorld": {"tileSize": [4, 2], "tileHeight": 3}}},
    {"name": "Wall", "behaviours": {"IsoObject": {"position": [0, 0, 0], "size": [1, 2, 3]}}},
    {"name": "Figure", "behaviours": {"IsoObject": {"position": [9, -1, 0], "size": [1, 1, 2]}}},
    {"name": "Cart", "behaviours": {"IsoObject": {"position": [2, 1, 0]}}}]})");
  auto& wall = scene.Find("Wall")->Require<IsoObject>();
  auto& figure = scene.Find("Figure")->Require<IsoObject>();
  auto& cart = scene.Find("Cart")->Require<IsoObject>();
  Tick(3);
  EXPECT_LT(figure.DepthRank(), wall.DepthRank()) << "further back, and apart";

  // The short wall shares no column with the figure, so distance decided. At a length of 10 its
  // columns reach from -2 to 10 and meet the figure's, 9 to 11, and now the figure's place before
  // the wall counts.
  wall.SetSize({10, 2, 3});
  Tick();
  EXPECT_GT(figure.DepthRank(), wall.DepthRank()) << "in front of the longer wall";

  // The cart keeps its own (2, 1, 0) and reads it from the new parent: (9, -1, 0) + (2, 1, 0) =
  // (11, 0, 0).
  cart.GetNode().SetParent(&figure.GetNode());
  Tick();
  EXPECT_EQ(cart.Position(), Vec3(11, 0, 0));
  EXPECT_EQ(cart.GetNode().Position(), Vec3(22, 11, 0));
}

}  // namespace
}  // namespace ember
