/*
 * Checks that a CompositeManager lists each manager once, in the order of first addition, and
 * passes over one that has been destroyed. Shelf answers from a plain set of ids, and Shelves
 * makes FirstWith callable from the test.
 */
#include "app/town/composite_manager.h"

#include <memory>
#include <set>
#include <string>

#include <gmock/gmock.h>

namespace ember {
namespace {

struct Shelf final : Object {
  explicit Shelf(std::set<std::string, std::less<>> shelfIds) : ids(std::move(shelfIds)) {}
  bool HasWithId(std::string_view id) const { return ids.contains(id); }

  std::set<std::string, std::less<>> ids;
};

struct Shelves final : CompositeManager<Shelf> {
  using CompositeManager::FirstWith;
};

TEST(CompositeManager, AsksTheLivingManagersInTheOrderOfTheirFirstAddition) {
  std::unique_ptr<Shelf> first(new Shelf({"mill", "pier"}));
  Shelf second({"pier"});
  Shelves shelves;
  shelves.Add(*first);
  shelves.Add(second);
  shelves.Add(*first);
  EXPECT_THAT(shelves.Managers(), testing::ElementsAre(first.get(), &second));
  EXPECT_EQ(shelves.FirstWith("pier"), first.get());

  // Only the destroyed shelf held mill, so pier now falls to the second shelf and mill to none.
  first.reset();
  EXPECT_EQ(shelves.FirstWith("pier"), &second);
  EXPECT_FALSE(shelves.HasWithId("mill"));
}

}  // namespace
}  // namespace ember
