/*
 * Checks how puzzle contents are made, killed and handed out again, and how the registry follows
 * them. Tests emit contents through the board fixture and compare addresses, since a reused
 * instance is the same object and a new copy is not. The catalogue makes or reuses an instance,
 * the registry lists it while it lives, and Kill takes it off that list. The last tests cover
 * gravity lockers, which the registry holds apart from its contents and sweeps once their nodes
 * are inactive.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/core/error.h"
#include "puzzle/board/project.h"

namespace ember {
namespace {

class Pool : public BoardTest {};

TEST_F(Pool, AKilledInstanceIsHandedOutAgainUnderItsTemplatesName) {
  TestChip& first = Emit<TestChip>();
  TestChip& second = Emit<TestChip>();
  EXPECT_NE(&first, &second);
  // The new name is there to be undone: without a reset at hand-out, the reused chip would still
  // be called Renamed.
  first.GetNode().name = "Renamed";
  first.Kill();
  EXPECT_FALSE(first.GetNode().IsActiveSelf());
  EXPECT_EQ(Registry().Count<TestChip>(), 1);

  TestChip& again = Emit<TestChip>();
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.GetNode().name, "TestChip");
  EXPECT_FALSE(again.FreeInPool);
  // The killed chip lost its old place, so the order is now second, then again.
  EXPECT_EQ(Registry().All().back().Get(), &again) << "registered again, last";
}

TEST_F(Pool, AnUnpooledCopyIsNeverReused) {
  const Node* prefab = Catalogue().GetPrefab("TestChip");
  TestChip* lone = Catalogue().Emit<TestChip>(prefab, true);
  lone->Kill();
  // Neither another unpooled request nor an ordinary one may bring the killed copy back.
  EXPECT_NE(Catalogue().Emit<TestChip>(prefab, true), lone);
  EXPECT_NE(&Emit<TestChip>(), lone);
}

TEST_F(Pool, ReferencesAreTemplatesOrTheirInstances) {
  TestBlock& block = Emit<TestBlock>();
  TestBlock* sibling = Catalogue().Emit<TestBlock>(block);
  EXPECT_EQ(sibling->Original, block.Original) << "an instance stands for its template";
  EXPECT_EQ(Catalogue().Emit<ABlock>()->GetNode().name, "TestBlock") << "the first template that carries the class";

  Node& stranger = Node::Create("TestStranger");
  EXPECT_THROW(Catalogue().Emit<TestBlock>(&stranger), MissingError);
  EXPECT_EQ(Catalogue().GetItem("Missing"), nullptr);
  // A missing name gives null and one logged error, while a foreign node throws. Exactly one entry
  // is expected, so the throw above must log nothing.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Can't find an item with name: Missing")));

  const std::vector<ABlock*> holding =
      Catalogue().GetPrefabList<ABlock>([](const ABlock& prefab) { return prefab.CanFall(); });
  ASSERT_EQ(holding.size(), 1U);
  EXPECT_EQ(holding[0]->GetNode().name, "TestBlock");
}

// Made ahead, an instance sleeps until its first hand-out, which must leave it where a new copy would be: in the
// scene and awake, not in some folder of the pool's, whose place would move it and whose order would draw it.
TEST_F(Pool, InstancesMadeAheadSleepUntilHandedOutLikeNewCopies) {
  Catalogue().FillPool();
  // The second call shows that filling counts what already sleeps: two instances stay two and do
  // not become four.
  Catalogue().FillPool();
  Node* nursery = Catalogue().GetNode().Find("PoolNursery");
  ASSERT_NE(nursery, nullptr);
  ASSERT_EQ(nursery->ChildCount(), 2) << "filled again, it only tops up";
  TestModifier* first = nursery->Child(0).Get<TestModifier>();
  TestModifier* second = nursery->Child(1).Get<TestModifier>();
  EXPECT_FALSE(first->IsRunning());
  EXPECT_TRUE(first->FreeInPool);
  EXPECT_EQ(first->RunTimeData.Get(), &Hub()) << "the hub is given before it wakes";

  // Both sleepers are modifiers, so this lock is a new copy, and its parent and scene are the
  // measure for the one taken from the nursery.
  const TestLock& fresh = Emit<TestLock>();
  TestModifier& taken = Emit<TestModifier>();
  EXPECT_EQ(&taken, first) << "the first made is the first handed out";
  EXPECT_TRUE(taken.IsRunning());
  EXPECT_FALSE(taken.FreeInPool);
  EXPECT_EQ(taken.GetNode().Parent(), fresh.GetNode().Parent());
  EXPECT_EQ(taken.GetNode().GetScene(), fresh.GetNode().GetScene());
  EXPECT_EQ(nursery->ChildCount(), 1);

  EXPECT_EQ(&Emit<TestModifier>(), second);
  // The nursery is empty by now, so this one has to be a new copy.
  TestModifier& third = Emit<TestModifier>();
  EXPECT_NE(&third, first);
  EXPECT_NE(&third, second);
  taken.Kill();
  EXPECT_EQ(&Emit<TestModifier>(), first) << "and once killed it is pooled as any other";
}

TEST_F(Pool, TheRegistryCountsByTemplateAndKillsEverythingOnce) {
  MakeGrid(2, 1);
  TestChip& chip = Place<TestChip>(0, 0);
  Place<TestChip>(1, 0);
  Emit<TestLock>();
  EXPECT_EQ(Registry().Count<AChip>({}, Catalogue().GetPrefab("TestChip")), 2);
  EXPECT_EQ(Registry().Count<TestChip>({}, &chip.GetNode()), 2) << "an instance stands for its template";
  EXPECT_TRUE(Registry().Contains<TestLock>());
  EXPECT_EQ(Registry().Find<TestLock>()->GetNode().name, "TestLock");

  int removed = 0;
  Lifetime listening;
  Project::ContentRemoved->Add(&listening, [&](ALiveContent&) { ++removed; });
  // A locker is added so that KillEverything has a second list to empty.
  Registry().AddContentToGravityLocker(chip);
  Registry().KillEverything();
  // Two chips and one lock, each reported once.
  EXPECT_EQ(removed, 3);
  EXPECT_TRUE(Registry().All().empty());
  EXPECT_TRUE(Registry().GravityLockers().empty());
  EXPECT_EQ(At(0, 0).Chip(), nullptr);
}

TEST_F(Pool, StaleGravityLockersGoOneAtATime) {
  TestChip& one = Emit<TestChip>();
  TestChip& two = Emit<TestChip>();
  Registry().AddContentToGravityLocker(one);
  // Adding the same chip again changes nothing: three calls leave two lockers.
  Registry().AddContentToGravityLocker(one);
  Registry().AddContentToGravityLocker(two);
  EXPECT_EQ(Registry().GravityLockers().size(), 2U);

  TestChip& live = Emit<TestChip>();
  Registry().AddContentToGravityLocker(live);
  one.GetNode().SetActive(false);
  two.GetNode().SetActive(false);
  Registry().CheckAndClearMissingGravityLocker();
  // The clearing call drops nothing while any locker is live. Update instead removes one stale
  // locker a call and returns whether it did, so the size goes 3, 2, 1 and the next call returns
  // false.
  EXPECT_EQ(Registry().GravityLockers().size(), 3U) << "one live locker keeps them all";
  EXPECT_TRUE(Registry().Update());
  EXPECT_EQ(Registry().GravityLockers().size(), 2U);
  EXPECT_TRUE(Registry().Update());
  EXPECT_EQ(Registry().GravityLockers().size(), 1U);
  EXPECT_FALSE(Registry().Update()) << "the live one stays";
  // This chip was already swept, and removing it again must leave the live one alone.
  Registry().RemoveContentFromGravityLocker(one);
  EXPECT_EQ(Registry().GravityLockers().front().Get(), &live);
}

// The hub sleeps while there is no locker to sweep, and must wake for the first that comes, each time.
TEST_F(Pool, TheHubSweepsStaleLockersThatComeAfterALull) {
  Tick(2);
  // The second round matters: a hub that woke only for its first locker would pass the first and
  // fail here.
  for (int lull = 0; lull < 2; ++lull) {
    TestChip& one = Emit<TestChip>();
    TestChip& two = Emit<TestChip>();
    Registry().AddContentToGravityLocker(one);
    Registry().AddContentToGravityLocker(two);
    one.GetNode().SetActive(false);
    two.GetNode().SetActive(false);
    // With no live locker among them, a single tick has to clear both.
    Tick();
    EXPECT_TRUE(Registry().GravityLockers().empty()) << "after lull " << lull;
    Tick(2);
  }
}

}  // namespace
}  // namespace ember
