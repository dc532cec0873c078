/*
 * Works on entities of a small farm context and checks which events are raised, which errors are
 * thrown and how long entities and component records stay in memory. Destroyed entities and
 * replaced records remain readable until EndTick, so references taken during a tick do not dangle
 * within it. Several tests misuse the context on purpose and then check that the state is as it
 * was before.
 */
#include <gmock/gmock.h>

#include "engine/core/error.h"
#include "engine/entities/farm.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StrEq;
using testing::ThrowsMessage;
using EntityTest = FarmTest;

TEST_F(EntityTest, MisuseIsAnErrorThatChangesNothing) {
  FarmEntity& entity = Plant("a");
  entity.AddTag("north");
  EXPECT_THAT([&] { entity.AddCrop("b", 2); },
              ThrowsMessage<EngineError>(StrEq("Farm entity 0 (Crop, #north) already has Crop")));
  EXPECT_EQ(entity.crop().kind, "a");

  entity.RemoveCrop();
  EXPECT_THROW(entity.crop(), MissingError);
  EXPECT_THROW(entity.RemoveCrop(), MissingError);
  EXPECT_THROW(farm.Entities()[1], MissingError);
  // The number of components is one past the last valid index.
  EXPECT_THROW(farm.Group(FarmMatcher::AllOf(FarmComponentsLookup::TotalComponents)), EngineError);
}

TEST_F(EntityTest, OnlyAddingReplacingAndRemovingRaiseEvents) {
  FarmEntity& entity = farm.CreateEntity();
  const auto note = [this](std::string what) {
    // Copies the text, because the returned listener outlives the parameter.
    return [this, what](const ComponentChange& change) {
      heard.push_back(what + FarmComponentsLookup::componentNames[change.index]);
    };
  };
  entity.componentAdded.Add(&listener, note("+"));
  entity.componentReplaced.Add(&listener, note("="));
  entity.componentRemoved.Add(&listener, note("-"));

  entity.ReplaceCrop("a", 1);
  // Replacing raises an event even if the values are the same. Writing to a field directly raises
  // none, and neither does setting a flag to what it already is.
  entity.ReplaceCrop("a", 1);
  entity.crop().height = 9;
  entity.SetRipe(false);
  entity.SetRipe(true);
  entity.SetRipe(true);
  entity.SetRipe(false);

  EXPECT_THAT(heard, ElementsAre("+Crop", "=Crop", "+Ripe", "-Ripe"));
  EXPECT_EQ(entity.crop().height, 9);
}

TEST_F(EntityTest, DestroyingTellsListenersAndLeavesAnEmptyEntityUntilTheTickEnds) {
  FarmEntity& entity = Plant("a");
  entity.SetRipe(true);
  const Ref<FarmEntity> handle = entity;
  entity.destroying.Add(&listener, [&] {
    // The components are still there while destroying is raised. The nested Destroy has no effect,
    // so this is noted once.
    heard.push_back("destroying " + handle->crop().kind);
    entity.Destroy();
  });
  entity.componentRemoved.Add(&listener, [&](const ComponentChange&) {
    heard.push_back("removed");
    // Runs once for Crop and once for Ripe. Clearing the flag from here brings neither a third
    // removal nor an error.
    entity.SetRipe(false);
  });

  entity.Destroy();
  entity.Destroy();

  EXPECT_THAT(heard, ElementsAre("destroying a", "removed", "removed"));
  EXPECT_THAT(errors, IsEmpty());
  // The handle is empty at once, though the object behind the plain reference lasts until the tick
  // ends.
  EXPECT_FALSE(handle);
  EXPECT_FALSE(entity.hasCrop());
  EXPECT_THROW(entity.AddCrop("b", 1), MissingError);
  EXPECT_THROW(entity.SetRipe(true), MissingError);
  EXPECT_EQ(farm.EntityCount(), 0);

  const std::weak_ptr<AnyEntity> memory = entity.weak_from_this();
  EndTick();
  Plant("b");
  // The memory is really gone after the tick, and the newly planted entity does not bring the old
  // handle back to life.
  EXPECT_TRUE(memory.expired());
  EXPECT_FALSE(handle);
}

TEST_F(EntityTest, AReplacedRecordLastsTheTickAndIsThenEmptiedAndReused) {
  farm.ReplaceBarn(std::make_shared<int>(1));
  const BarnComponent& old = farm.barn();
  const std::weak_ptr<int> content = old.value;

  farm.ReplaceBarn(std::make_shared<int>(2));
  farm.ReplaceBarn(std::make_shared<int>(3));
  // Two replacements later the first record is untouched, so records are not reused within a tick.
  EXPECT_EQ(*old.value, 1);

  EndTick();
  EXPECT_TRUE(content.expired());
  farm.ReplaceBarn(std::make_shared<int>(4));
  // After the tick the emptied record serves again, at the same address. A reference kept longer
  // would therefore show another value.
  EXPECT_EQ(&farm.barn(), &old);
  EXPECT_EQ(*farm.barn().value, 4);
}

TEST_F(EntityTest, AUniqueComponentLivesOnAnEntityOfItsOwn) {
  EXPECT_FALSE(farm.barnEntity());
  EXPECT_THROW(farm.barn(), MissingError);
  EXPECT_THROW(farm.RemoveBarn(), MissingError);

  const Ref<FarmEntity> holder = farm.SetBarn(nullptr);
  EXPECT_THAT([&] { farm.SetBarn(nullptr); },
              ThrowsMessage<EngineError>(
                  StrEq("Could not set Barn!\nFarm already has an entity with BarnComponent!\nYou should check if the "
                        "context already has a barnEntity before setting it or use context.ReplaceBarn().")));
  // Replacing keeps the entity that holds the component, while removing destroys the entity as
  // well.
  farm.ReplaceBarn(std::make_shared<int>(2));
  EXPECT_EQ(*holder->barn().value, 2);
  farm.RemoveBarn();
  EXPECT_FALSE(holder);

  farm.SetRaining(true);
  farm.SetRaining(true);
  EXPECT_TRUE(farm.rainingEntity()->isRaining());
  EXPECT_EQ(farm.EntityCount(), 1);
  farm.SetRaining(false);
  farm.SetRaining(false);
  EXPECT_EQ(farm.EntityCount(), 0);
}

TEST_F(EntityTest, UniquenessIsCheckedOnlyWhenTheContextIsAsked) {
  // Adding through an entity does not look for other holders. The second Barn is noticed when the
  // context has to name the one holder.
  farm.CreateEntity().AddBarn(nullptr);
  farm.CreateEntity().AddBarn(nullptr);
  EXPECT_THROW(farm.hasBarn(), EngineError);
  farm.Entities()[0].Destroy();
  EXPECT_TRUE(farm.hasBarn());
}

TEST_F(EntityTest, APrimaryIndexFollowsItsKeysAndRefusesADoubledOne) {
  const auto find = [this](const char* key) { return farm.FindByKey(FarmComponentsLookup::Tag, key).Get(); };
  FarmEntity& first = Plant("a");
  FarmEntity& second = Plant("b");
  first.AddTag("north");
  // The index is added after the first tag, so it also has to take in the entities that exist
  // already.
  farm.AddPrimaryIndex<TagComponent>(FarmComponentsLookup::Tag);

  EXPECT_THROW(second.AddTag("north"), EngineError);
  EXPECT_FALSE(second.hasTag());
  second.AddTag("south");
  // A refused key leaves the old one in force, so the entity is still found under south.
  EXPECT_THROW(second.ReplaceTag("north"), EngineError);
  EXPECT_EQ(find("south"), &second);

  // An entity may be given its own key again, which is no clash.
  first.ReplaceTag("north");
  EXPECT_EQ(find("north"), &first);
  first.ReplaceTag("west");
  EXPECT_EQ(find("north"), nullptr);
  EXPECT_EQ(find("west"), &first);

  // This write passes the index by, so first is still listed under west. Destroying it must clear
  // that entry and not the one for south, which belongs to second.
  first.tag().value = "south";
  first.Destroy();
  EXPECT_EQ(find("west"), nullptr);
  EXPECT_EQ(find("south"), &second);
}

TEST_F(EntityTest, ResettingSurvivesListenersThatDestroyOtherEntities) {
  FarmEntity& first = Plant("a");
  FarmEntity& second = Plant("b");
  // The second entity is thus destroyed while Reset is going through the entities. Afterwards
  // serial numbers begin at 0 again.
  first.destroying.Add(&listener, [&] { second.Destroy(); });

  farm.Reset();

  EXPECT_TRUE(farm.Group(FarmMatcher::Crop()).IsEmpty());
  EXPECT_EQ(Plant("c").Serial(), 0);
  EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace ember
