/*
 * Checks SlotMap as a map from positions to cells that remembers the order of insertion. One long
 * test takes the same map through adding, replacing, removing, destroying a cell and clearing, so
 * each step relies on the state the last one left.
 */
#include "puzzle/board/slots/slot_map.h"

#include <gtest/gtest.h>

#include "puzzle/board/board_fixture.h"
#include "puzzle/board/slots/slot.h"

namespace ember {
namespace {

class SlotMaps : public BoardTest {
 public:
  static Slot& NewSlot() { return Node::Create("Cell").Add<Slot>(); }

  static std::vector<Vec2i> Order(const SlotMap& map) {
    std::vector<Vec2i> order;
    for (const auto& [position, slot] : map) order.push_back(position);
    return order;
  }
};

TEST_F(SlotMaps, FindsCellsOnAndOffTheBoardsGridAndKeepsTheirOrder) {
  SlotMap map;
  Slot& a = NewSlot();
  Slot& b = NewSlot();
  Slot& c = NewSlot();
  Slot& d = NewSlot();
  // Off the grid that boards use: below the origin and far out.
  const std::vector<Vec2i> positions{{3, 1}, {-2, 5}, {0, 0}, {400, 7}};
  map.Set(positions[0], a);
  map.Set(positions[1], b);
  map.Set(positions[2], c);
  map.Set(positions[3], d);
  EXPECT_EQ(Order(map), positions);
  EXPECT_EQ(map.Get({3, 1}), &a);
  EXPECT_EQ(map.Get({-2, 5}), &b);
  EXPECT_EQ(map.Get({0, 0}), &c);
  EXPECT_EQ(map.Get({400, 7}), &d);
  // (1, 3) is (3, 1) with its axes exchanged, and (-1, 0) and (3, 2) lie next to stored cells, so
  // a mix-up in the lookup would show here.
  for (const Vec2i& absent : {Vec2i{1, 3}, Vec2i{200, 200}, Vec2i{-1, 0}, Vec2i{3, 2}}) {
    EXPECT_EQ(map.Get(absent), nullptr);
    EXPECT_FALSE(map.Contains(absent));
  }

  map.Set({3, 1}, d);
  EXPECT_EQ(Order(map), positions) << "a replaced entry keeps its place";
  // Removing from the middle shifts the later entries forward, so their lookups must follow.
  map.Remove({-2, 5});
  map.Set({-2, 5}, b);
  EXPECT_EQ(Order(map), (std::vector<Vec2i>{{3, 1}, {0, 0}, {400, 7}, {-2, 5}})) << "removed and added, it comes last";
  EXPECT_EQ(map.Get({0, 0}), &c) << "the entries that moved up are still found";
  EXPECT_EQ(map.Get({400, 7}), &d);

  c.GetNode().Destroy();
  // The destruction is checked only after a frame has passed.
  Tick();
  EXPECT_EQ(map.Get({0, 0}), nullptr) << "a destroyed cell is absent";
  EXPECT_TRUE(map.Contains({0, 0})) << "but its entry stays";

  map.Clear();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.Get({3, 1}), nullptr);
  // A cleared map must take new entries and find them again.
  map.Set({5, 5}, a);
  EXPECT_EQ(map.Get({5, 5}), &a);
}

}  // namespace
}  // namespace ember
