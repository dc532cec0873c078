#include "engine/graphics/first_index_table.h"

#include <array>

#include <gtest/gtest.h>

namespace ember {
namespace {

TEST(FirstIndexTableTest, FindsWhereEachHashComesFirst) {
  FirstIndexTable table;
  EXPECT_EQ(table.Find(1), std::nullopt);
  // Hashes that differ only above the slots' bits, and a zero, land on the same slots and must still be told apart.
  constexpr std::uint64_t kHigh = 1ULL << 40;
  const std::array<std::uint64_t, 7> hashes{5, kHigh + 5, 0, 5, 2 * kHigh + 5, kHigh + 5, 0};
  table.Assign(hashes);
  EXPECT_EQ(table.Find(5), 0u);
  EXPECT_EQ(table.Find(kHigh + 5), 1u);
  EXPECT_EQ(table.Find(0), 2u);
  EXPECT_EQ(table.Find(2 * kHigh + 5), 4u);
  EXPECT_EQ(table.Find(3 * kHigh + 5), std::nullopt);

  // Filled again, it forgets the last sequence, also when the new one is longer than its slots were.
  std::vector<std::uint64_t> longer(100);
  for (std::size_t index = 0; index < longer.size(); ++index) longer[index] = (index % 50) * kHigh + 7;
  table.Assign(longer);
  EXPECT_EQ(table.Find(5), std::nullopt);
  EXPECT_EQ(table.Find(7), 0u);
  EXPECT_EQ(table.Find(49 * kHigh + 7), 49u);
}

}  // namespace
}  // namespace ember
