/*
 * Checks which entities a group holds, in what order, and what its listeners are told. Each test
 * plants entities in the shared farm, asks it for groups by matcher and changes components. It
 * then compares the group's kinds, or what the listeners wrote to heard, with the expected text.
 */
#include <gmock/gmock.h>

#include "engine/core/error.h"
#include "engine/entities/farm.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using GroupTest = FarmTest;
using M = FarmMatcher;

TEST_F(GroupTest, MatchersChooseByAllAnyAndNone) {
  Plant("a");
  Plant("b").SetRipe(true);
  Plant("c").SetWatered(true);
  FarmEntity& both = Plant("d");
  both.SetRipe(true);
  both.SetWatered(true);
  farm.CreateEntity().SetRipe(true);

  // The entities stand in order of creation, the last one ripe but without a crop. It shows as a
  // dash where Ripe alone is enough, and drops out wherever Crop is required too.
  const std::pair<Matcher<FarmEntity>, const char*> cases[] = {
      {M::Ripe(), "bd-"},
      {M::AllOf(M::Crop(), M::Ripe()), "bd"},
      {M::AnyOf(M::Ripe(), FarmComponentsLookup::Watered), "bcd-"},
      {M::Crop().AnyOf(M::Ripe(), M::Watered()), "bcd"},
      {M::Crop().NoneOf(M::Ripe(), M::Watered()), "a"},
  };
  for (const auto& [matcher, kinds] : cases) EXPECT_EQ(Kinds(farm.Group(matcher).Entities()), kinds);
  // The addresses are compared: matchers that differ only in the order of their parts must share
  // one group.
  EXPECT_EQ(&farm.Group(M::AllOf(M::Crop(), M::Ripe())), &farm.Group(M::AllOf(M::Ripe(), M::Crop())));
}

TEST_F(GroupTest, KeepsTheOrderOfEnteringAndCanBeWalkedWhileItChanges) {
  EntityGroup<FarmEntity>& ripe = farm.Group(M::AllOf(M::Crop(), M::Ripe()));
  FarmEntity& a = Plant("a");
  FarmEntity& b = Plant("b");
  FarmEntity& c = Plant("c");
  for (FarmEntity* entity : {&c, &a, &b}) entity->SetRipe(true);
  // Replacing a component keeps the entity's place, while leaving and entering again moves it to
  // the end: "cab" becomes "cba".
  c.ReplaceCrop("c", 2);
  a.SetRipe(false);
  a.SetRipe(true);
  EXPECT_EQ(Kinds(ripe.Entities()), "cba");
  EXPECT_THROW(ripe.Single(), EngineError);

  // Each Destroy takes an entity out of the group being walked, and the walk must still reach all
  // three. Single throws while there are several and is empty when none is left.
  for (FarmEntity& entity : ripe.Entities()) entity.Destroy();
  EXPECT_FALSE(ripe.Single());
}

TEST_F(GroupTest, ListenersGetTheOldRecordAndSeeEveryGroupUpToDate) {
  EntityGroup<FarmEntity>& crops = farm.Group(M::Crop());
  EntityGroup<FarmEntity>& unripe = farm.Group(M::Crop().NoneOf(M::Ripe()));
  crops.entered.Add(&listener, [&](FarmEntity& entity, const ComponentChange& change) {
    // The unripe group was made after this one, yet it must already hold the entity, so groups are
    // brought up to date before listeners are called.
    EXPECT_TRUE(unripe.Contains(entity));
    // An entering entity has no earlier crop, and the change carries only the component that
    // changed, so both requests throw.
    EXPECT_THROW(change.Previous<CropComponent>(), MissingError);
    EXPECT_THROW(change.Current<TagComponent>(), MissingError);
    heard.push_back("+" + change.Current<CropComponent>().kind);
  });
  crops.updated.Add(&listener, [&](FarmEntity&, const ComponentChange& change) {
    heard.push_back(change.Previous<CropComponent>().kind + ">" + change.Current<CropComponent>().kind);
  });
  crops.left.Add(&listener, [&](FarmEntity&, const ComponentChange& change) {
    heard.push_back("-" + change.Previous<CropComponent>().kind);
  });

  FarmEntity& entity = Plant("a");
  entity.ReplaceCrop("b", 1);
  // The crops group must stay silent about a component that its matcher does not name.
  entity.ReplaceTag("elsewhere");
  entity.Destroy();

  EXPECT_THAT(heard, ElementsAre("+a", "a>b", "-b"));
}

TEST_F(GroupTest, AListenerMayDestroyTheEntityThatIsEntering) {
  farm.Group(M::Crop()).entered.Add(&listener, [](FarmEntity& entity, const ComponentChange&) { entity.Destroy(); });
  // Planting matches this group too, but the first group's listener has destroyed the entity by
  // then, so it must not be left in here.
  EntityGroup<FarmEntity>& later = farm.Group(M::AnyOf(M::Crop(), M::Ripe()));

  EXPECT_FALSE(Plant("a").IsAlive());
  EXPECT_TRUE(later.IsEmpty());
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(GroupTest, ADyingEntityEntersNoGroup) {
  FarmEntity& entity = Plant("a");
  entity.SetRipe(true);
  // If the crop were taken off a dying entity while it still counted as ripe, it would match this
  // for a moment.
  farm.Group(M::Ripe().NoneOf(M::Crop())).entered.Add(&listener, [this](FarmEntity&, const ComponentChange&) {
    heard.push_back("entered");
  });
  entity.Destroy();
  EXPECT_THAT(heard, IsEmpty());
}

}  // namespace
}  // namespace ember
