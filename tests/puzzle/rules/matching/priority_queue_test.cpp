/*
 * Checks the order and growth of a priority queue kept as a binary heap in an array, reading it by
 * index as well as from the top. The comparison puts the larger worth first.
 */
#include "puzzle/rules/matching/priority_queue.h"

#include <string>

#include <gtest/gtest.h>

namespace ember {
namespace {

struct Entry {
  int worth = 0;
  std::string name;
};

int ByWorth(const Entry& x, const Entry& y) { return y.worth < x.worth ? -1 : (y.worth > x.worth ? 1 : 0); }

std::string Positions(const PriorityQueue<Entry>& queue) {
  std::string names;
  for (int i = 0; i < queue.Count(); ++i) names += queue[i].name;
  return names;
}

TEST(PriorityQueueTest, KeepsTheFirstOfEqualEntriesOnTopAndIsReadInHeapOrder) {
  PriorityQueue<Entry> queue(20, ByWorth);
  queue.Push({3, "a"});
  queue.Push({3, "b"});
  queue.Push({3, "c"});
  EXPECT_EQ(queue.Top().name, "a");
  EXPECT_EQ(Positions(queue), "abc");

  // A strictly better entry rises and pushes its parents down; the rest stays in array order, not sorted order.
  queue.Push({5, "d"});
  queue.Push({4, "e"});
  EXPECT_EQ(Positions(queue), "decba");
  queue.Push({1, "f"});
  // Starts at index 6 and passes its parent c at index 2 (4 over 3), then stops below d at index
  // 0, which is worth 5.
  queue.Push({4, "g"});
  EXPECT_EQ(Positions(queue), "degbafc");
}

TEST(PriorityQueueTest, DoublesWhenFullAndKeepsItsArrayWhenCleared) {
  PriorityQueue<Entry> queue(20, ByWorth);
  // The 21st entry is one more than the array holds, so 20 becomes 40. Worths rise, so the last
  // one pushed ends on top.
  for (int i = 0; i < 21; ++i) queue.Push({i, std::to_string(i)});
  EXPECT_EQ(queue.Capacity(), 40);
  EXPECT_EQ(queue.Count(), 21);
  EXPECT_EQ(queue.Top().worth, 20);

  queue.Clear();
  EXPECT_EQ(queue.Count(), 0);
  EXPECT_EQ(queue.Capacity(), 40);

  EXPECT_EQ(PriorityQueue<Entry>(0, ByWorth).Capacity(), PriorityQueue<Entry>::DefaultCapacity);
}

}  // namespace
}  // namespace ember
