/*
 * Raises events whose listeners remove, re-enter, destroy or throw, and reads the order of calls
 * from a shared string. Listeners are tied to an owner object, and RemoveAll or the owner's death
 * ends them. The later tests cover handles to destroyed objects and values that are renewed with
 * each run.
 */
#include "engine/core/event.h"

#include <optional>

#include "engine/core/error.h"
#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "support/engine_test.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Events : public EngineTest {
 public:
  Event<int> event;
  Lifetime first;
  Lifetime second;
  std::string heard;
};

TEST_F(Events, AListenerThatRemovesItselfAndTheNextTakesEffectWithTheNextRaise) {
  Lifetime third;
  event.Add(&first, [&](int) {
    heard += "a";
    // Changes to the list wait for the next raise, so b is still called in this one and c is not.
    // The second raise reaches c alone.
    event.RemoveAll(&first);
    event.RemoveAll(&second);
    event.Add(&third, [&](int) { heard += "c"; });
  });
  event.Add(&second, [&](int) { heard += "b"; });
  event.Raise(0);
  EXPECT_EQ(heard, "ab");
  event.Raise(0);
  EXPECT_EQ(heard, "abc");
}

TEST_F(Events, AListenerMayReenterAndDestroyTheEventAndOtherOwners) {
  auto doomedEvent = std::make_unique<Event<int>>();
  auto doomedOwner = std::make_unique<Lifetime>();
  doomedEvent->Add(&first, [&](int depth) {
    heard += std::to_string(depth);
    // The outer raise notes 0 and starts an inner one, which notes 1 and then destroys the owner
    // and the event. Both raises still go on to the last listener, giving two z, but skip the one
    // whose owner is dead.
    if (depth == 0) return doomedEvent->Raise(1);
    doomedOwner.reset();
    doomedEvent.reset();
  });
  doomedEvent->Add(doomedOwner.get(), [&](int) { heard += "dead"; });
  doomedEvent->Add(&second, [&](int) { heard += "z"; });
  doomedEvent->Raise(0);
  EXPECT_EQ(heard, "01zz");
}

TEST_F(Events, RemoveUndoesOneAddOfThatMethod) {
  struct Counter final : Object {
    void Add(int amount) { sum += amount; }
    void Double(int) { sum *= 2; }
    int sum = 0;
  } counter;
  event.Add(&counter, &Counter::Add);
  event.Add(&counter, &Counter::Double);
  event.Add(&counter, &Counter::Add);
  // Takes away the later of the two Adds: 5 doubled is 10. Without the earlier one, doubling would
  // come first and the sum would be 5.
  event.Remove(&counter, &Counter::Add);
  event.Raise(5);
  EXPECT_EQ(counter.sum, 10);
}

TEST_F(Events, AnErrorEndsOnlyItsListener) {
  event.Add(&first, [](int) { throw MissingError("gone"); });
  event.Add(&second, [&](int) { heard += "b"; });
  event.Raise(0);
  EXPECT_EQ(heard, "b");
  EXPECT_THAT(TakeErrors(), ElementsAre("MissingError: gone"));
}

TEST(Refs, AStaleHandleIsAbsentEvenWhenItsSlotHasANewTenant) {
  // The new tenant is made where the old one was, so that only the handle's generation tells the two apart.
  std::optional<Lifetime> target;
  target.emplace();
  const Ref<Lifetime> handle = &*target;
  EXPECT_EQ(handle, &*target);
  target.reset();
  target.emplace();
  // If the slot were not reused, the checks below would pass without testing the generation.
  ASSERT_EQ(target->Identity().index, handle.Identity().index);

  EXPECT_FALSE(handle);
  EXPECT_EQ(handle, nullptr);
  EXPECT_THAT([&] { handle->IsAlive(); }, testing::ThrowsMessage<MissingError>(HasSubstr("Lifetime")));
}

class RunLocals : public EngineTest {};

TEST_F(RunLocals, StartAfreshWithEachRun) {
  // Being static, it outlives the restart, and yet its value is made again from the 3 given here.
  static RunLocal<int> countdown{3};
  --*countdown;
  EXPECT_EQ(*countdown, 2);
  Restart();
  EXPECT_EQ(*countdown, 3);
}

}  // namespace
}  // namespace ember
