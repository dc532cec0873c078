/*
 * Checks the order in which a list runs its systems and what wakes the reactive ones. A Reactor
 * gathers entities through its matcher and hands them to its step, which by default writes their
 * kinds to heard as one string. Pass executes the list, ends the tick and returns what was heard,
 * so "ab" means one reaction to two entities. Reactors gather from the moment they are made, so
 * whether an entity is planted before or after that matters in each test.
 */
#include <functional>

#include <gmock/gmock.h>

#include "engine/core/error.h"
#include "engine/entities/farm.h"
#include "engine/entities/reactive_system.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using M = FarmMatcher;

class Reactor final : public ReactiveSystem<FarmEntity> {
 public:
  Reactor(FarmContextBase& farm, const Matcher<FarmEntity>& matcher, When when) : ReactiveSystem(farm, matcher, when) {}
  using ReactiveSystem::CollectPresent;
  using ReactiveSystem::Watch;

  // Must be set before the first reaction, since calling an empty std::function throws.
  std::function<void(const EntityList<FarmEntity>&)> step;

 private:
  // Asked when the system reacts, not when the entity is gathered: a tag added after the crop
  // still keeps the entity out.
  bool Accepts(const FarmEntity& entity) const override { return !entity.hasTag(); }
  void React(const EntityList<FarmEntity>& entities) override { step(entities); }
};

class Narrator final : public System {
 public:
  Narrator(std::string name, std::vector<std::string>& heard) : _name(std::move(name)), _heard(heard) {}

  void Initialize() override { _heard.push_back(_name + " init"); }
  void Execute() override { _heard.push_back(_name + " execute"); }
  void Cleanup() override { _heard.push_back(_name + " cleanup"); }
  void TearDown() override { _heard.push_back(_name + " end"); }

 private:
  std::string _name;
  // Held by reference, so the vector must outlive the list that owns this system.
  std::vector<std::string>& _heard;
};

class SystemTest : public FarmTest {
 protected:
  // Returns the reactor so that a test can put its own step in place of the recording one or watch
  // a second matcher.
  Reactor& AddReactor(SystemList& list, const Matcher<FarmEntity>& matcher, When when = When::Entered) {
    Reactor& reactor = list.Add<Reactor>(farm, matcher, when);
    reactor.step = [this](const EntityList<FarmEntity>& entities) { heard.push_back(Kinds(entities)); };
    return reactor;
  }
  // The exchange empties heard, so each pass reports only its own reactions.
  std::vector<std::string> Pass() {
    systems.Execute();
    EndTick();
    return std::exchange(heard, {});
  }

  // Belongs to the derived class, so it is destroyed before the farm that its systems were built
  // on.
  SystemList systems;
};

TEST_F(SystemTest, ListsRunEachPhaseInOrderAndNest) {
  systems.Add<SystemList>().Add<Narrator>("a", heard);
  systems.Add<Narrator>("b", heard);

  systems.Initialize();
  // Switching reactions off does not stop plain systems: both narrators still execute below.
  systems.SetReacting(false);
  systems.Execute();
  systems.Cleanup();
  systems.TearDown();

  EXPECT_THAT(heard,
              ElementsAre("a init", "b init", "a execute", "b execute", "a cleanup", "b cleanup", "a end", "b end"));
}

TEST_F(SystemTest, ReactsOnceToWhatEnteredOrWasReplacedInOrder) {
  FarmEntity& old = Plant("o");
  // The old entity was planted before this reactor existed, so the first pass has nothing to
  // report.
  AddReactor(systems, M::Crop()).Watch(M::Ripe());
  EXPECT_THAT(Pass(), IsEmpty());

  FarmEntity& a = Plant("a");
  Plant("refused").AddTag("tagged");
  Plant("destroyed").Destroy();
  Plant("left again").RemoveCrop();
  old.ReplaceCrop("o", 1);
  a.SetRipe(true);
  // The dash is the entity that lost its crop: it is still alive and still handed over. The tagged
  // and the destroyed ones are dropped, and a, gathered by both matchers, comes once.
  EXPECT_THAT(Pass(), ElementsAre("a-o"));

  // Writing into the record directly tells no one, and setting a flag that is already set is no
  // change, so neither wakes the reactor.
  a.crop().height = 5;
  a.SetRipe(true);
  Plant("refused").AddTag("tagged");
  EXPECT_THAT(Pass(), IsEmpty());

  old.SetRipe(true);
  EXPECT_THAT(Pass(), ElementsAre("o"));
}

TEST_F(SystemTest, LeavingIsNewsEvenWhenTheEntityDiedInAnEarlierTick) {
  AddReactor(systems, M::Ripe(), When::Left);
  AddReactor(systems, M::Ripe(), When::EnteredOrLeft);
  FarmEntity& a = Plant("a");
  FarmEntity& b = Plant("b");
  a.SetRipe(true);
  b.SetRipe(true);
  EXPECT_THAT(Pass(), ElementsAre("ab"));

  b.Destroy();
  a.SetRipe(false);
  EndTick();
  // The reactors get b first, which lost its crop when it died and shows as a dash, then a, which
  // still has its crop. The extra EndTick shows that b stays readable past the tick it died in.
  EXPECT_THAT(Pass(), ElementsAre("-a", "-a"));
}

TEST_F(SystemTest, AChangeReachesLaterSystemsInThisPassAndEarlierOnesInTheNext) {
  AddReactor(systems, M::Ripe());
  AddReactor(systems, M::Crop()).step = [this](const EntityList<FarmEntity>& entities) {
    heard.push_back("grow");
    // Without this test the system would replace the crop, and so wake itself, in every pass. As
    // it is, its one replacement brings it back once, in the second pass.
    if (!entities[0].isRipe()) entities[0].ReplaceCrop("b", 2);
    entities[0].SetRipe(true);
  };
  AddReactor(systems, M::Ripe());

  Plant("a");
  EXPECT_THAT(Pass(), ElementsAre("grow", "b"));
  // The first reactor ran before the entity became ripe, so it hears of that only now; the last
  // one heard in the pass before.
  EXPECT_THAT(Pass(), ElementsAre("b", "grow"));
  EXPECT_THAT(Pass(), IsEmpty());
}

TEST_F(SystemTest, OrderAndWakingHoldWhereverTheSystemsStandInALongList) {
  // Systems that do nothing put the others at the edges of the list's 64-bit words.
  for (const int padding : {0, 62, 63, 64, 127}) {
    SystemList list;
    const auto pad = [&list](int count) {
      for (int index = 0; index < count; ++index) list.Add<System>();
    };
    // With a padding of 63 the three reactors stand at 63, 127 and 129: the last places of two
    // words and one inside the third.
    pad(padding);
    AddReactor(list, M::Ripe());
    pad(padding);
    AddReactor(list, M::Crop()).step = [this](const EntityList<FarmEntity>& entities) {
      heard.push_back("grow");
      entities[0].SetRipe(true);
    };
    pad(1);
    AddReactor(list, M::Ripe());
    pad(padding);
    // Must run in each pass, also when all the reactors before it rest.
    list.Add<Narrator>("n", heard);
    const auto pass = [&] {
      list.Execute();
      list.Cleanup();
      EndTick();
      return std::exchange(heard, {});
    };

    // The farm is shared by all rounds, but each list is new and hears only of the entity planted
    // after it was filled.
    Plant("a");
    EXPECT_THAT(pass(), ElementsAre("grow", "a", "n execute", "n cleanup")) << padding;
    EXPECT_THAT(pass(), ElementsAre("a", "n execute", "n cleanup")) << padding;
    EXPECT_THAT(pass(), ElementsAre("n execute", "n cleanup")) << padding;
  }
}

TEST_F(SystemTest, ASystemWaitsUntilItsCollectorGathersAndOneHandedOverFullReactsAtOnce) {
  AddReactor(systems, M::Crop());
  // Made outside the list, it already gathers, so it holds the ripe entity when it is handed over
  // and reacts in the next pass.
  auto early = std::make_unique<Reactor>(farm, M::Ripe(), When::Entered);
  early->step = [this](const EntityList<FarmEntity>& entities) { heard.push_back("early " + Kinds(entities)); };
  FarmEntity& a = Plant("a");
  a.SetRipe(true);
  systems.Add(std::move(early));
  EXPECT_THAT(Pass(), ElementsAre("a", "early a"));
  EXPECT_THAT(Pass(), IsEmpty());
  EXPECT_THAT(Pass(), IsEmpty());

  a.SetRipe(false);
  a.SetRipe(true);
  EXPECT_THAT(Pass(), ElementsAre("early a")) << "a system that rested for passes still hears what came";
}

TEST_F(SystemTest, ASystemThatIsOffHoldsAndCollectsNothing) {
  Reactor& reactor = AddReactor(systems.Add<SystemList>(), M::Crop());
  Plant("a");
  // Drops the a gathered so far, and b comes while nothing is gathered. Switching on twice must
  // not gather c twice.
  systems.SetReacting(false);
  Plant("b");
  systems.SetReacting(true);
  systems.SetReacting(true);
  Plant("c");
  EXPECT_THAT(Pass(), ElementsAre("c"));

  // Gathers what is in the group now, including a and b, which were missed before.
  reactor.CollectPresent();
  EXPECT_THAT(Pass(), ElementsAre("abc"));
}

TEST_F(SystemTest, AnErrorEndsOnlyItsOwnStepAndIsNotRepeated) {
  // The entity has no barn, so this throws. The next reactor must still run, and the failed entity
  // must not come back in the second pass.
  AddReactor(systems, M::Crop()).step = [](const EntityList<FarmEntity>& entities) { entities[0].RemoveBarn(); };
  AddReactor(systems, M::Crop());

  Plant("a");
  EXPECT_THAT(Pass(), ElementsAre("a"));
  EXPECT_THAT(Pass(), IsEmpty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].text, HasSubstr("has no Barn"));
  EXPECT_THAT(errors[0].place, HasSubstr("Reactor::Execute"));
}

TEST_F(SystemTest, SystemsAndContextsMayGoInEitherOrder) {
  {
    // This list goes before the farm, and planting afterwards must not reach its destroyed
    // reactor.
    SystemList shortLived;
    AddReactor(shortLived, M::Crop());
  }
  Plant("a");

  auto field = std::make_unique<FarmContextBase>();
  systems.Add<Reactor>(*field, M::Ripe(), When::Entered).step = [](const auto&) { FAIL(); };
  const Ref<FarmEntity> entity = field->CreateEntity();
  entity->SetRipe(true);
  // Now the context goes first, while a reactor in the list still holds a ripe entity of it. The
  // reference must turn empty and the step must not run.
  field.reset();

  EXPECT_FALSE(entity);
  EXPECT_THAT(Pass(), IsEmpty());
}

}  // namespace
}  // namespace ember
