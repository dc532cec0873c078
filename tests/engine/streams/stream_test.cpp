/*
 * Checks streams through a log: handlers append a name and the current frame, as in "tick@3", so
 * comparing the list proves order and timing at once. Frames start at 0 and advance only where a
 * case calls `Tick`, sixty to a second. A case subscribes through the fixture, lets frames pass or
 * pushes a `Subject`, and then compares the whole log, so an extra event fails it as surely as a
 * missing one.
 */
#include "engine/streams/stream.h"

#include "engine/core/error.h"
#include "engine/streams/subject.h"
#include "support/engine_test.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Streams : public EngineTest {
 public:
  std::function<void()> Noting(std::string what) {
    return [this, what] { notes.push_back(fmt::format("{}@{}", what, GameTime::Frame())); };
  }

  // The analyzer loses the handlers in `Subscribe` and reports their captures as leaked; the sanitize build's leak
  // check runs these cases for real.
  // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
  Disposable Watch(const Stream& stream) {
    // The error handler takes an argument that a callback from `Noting` does not, so it builds one
    // and calls it on the spot.
    return stream.Subscribe(&owner, {Noting("tick"), [this](auto) { Noting("error")(); }, Noting("done")});
  }
  // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

  std::vector<std::string> notes;
  // Declared after `notes`, so it is destroyed first, and handlers that its end sets off still
  // have a list to write to.
  Lifetime owner;
};

TEST_F(Streams, AreColdAndMayCompleteInsideSubscribe) {
  const Stream stream = Stream::Do(Noting("a")).Then(Stream::Do(Noting("b"))).Finally(Noting("finally"));
  EXPECT_THAT(notes, IsEmpty());
  const Disposable subscription = Watch(stream);
  // The chain takes no time and completes inside `Subscribe`, so the handle comes back already
  // ended. Disposing of it must not note "finally" a second time.
  EXPECT_FALSE(subscription.IsActive());
  subscription.Dispose();
  EXPECT_THAT(notes, ElementsAre("a@0", "b@0", "done@0", "finally@0"));

  int rounds = 0;
  // All rounds run within this one call; if each were nested in the last, the stack would have to
  // hold 100,000 of them.
  Stream::Do([&] { ++rounds; }).Repeat(100'000).Subscribe(&owner);
  EXPECT_EQ(rounds, 100'000);
}

TEST_F(Streams, MayBeDisposedFromInsideTheirOwnHandlers) {
  Disposable subscription;
  // The exchange empties the variable first, so the handle is not reached again through it while
  // its own stream is being torn down.
  const auto dispose = [&] { std::exchange(subscription, {}).Dispose(); };
  subscription = Stream::Timer(0).Finally(Noting("timer")).Subscribe(&owner, {.onComplete = dispose});
  Tick(2);
  subscription = Stream::Interval(0).Finally(Noting("interval")).Subscribe(&owner, {.onNext = dispose});
  Tick(3);
  EXPECT_THAT(notes, ElementsAre("timer@1", "interval@3"));
}

TEST_F(Streams, EndWithTheirOwnerOrTheirBag) {
  {
    Lifetime shortLived;
    // Destroyed before `shortLived`, being declared later, hence "bagged" ahead of "owned".
    DisposalBag bag;
    Stream::Timer(0).Then(Stream::Do(Noting("never"))).Finally(Noting("owned")).Subscribe(&shortLived);
    bag.Add(Watch(Stream::Interval(0).Finally(Noting("bagged"))));
  }
  Tick(2);
  EXPECT_THAT(notes, ElementsAre("bagged@0", "owned@0"));
}

TEST_F(Streams, AnErrorEndsTheChain) {
  const Stream failing = Stream::Defer([]() -> Stream { throw MissingError("no step"); });
  Watch(Stream::Concat({Stream::Timer(0), failing, Stream::Do(Noting("never"))}));
  Tick(2);
  EXPECT_THAT(notes, ElementsAre("tick@1", "error@1"));
  // With no error handler given, the exception goes to the engine's error list instead.
  failing.Subscribe(&owner);
  EXPECT_THAT(TakeErrors(), ElementsAre("MissingError: no step"));
}

TEST_F(Streams, MergeWaitsForTheLastAndRaceForTheFirst) {
  // The empty stream completes at once and adds no tick; 0.05 s is frame 3 and 0.1 s frame 6,
  // where the last one ends the merge.
  Watch(Stream::Merge({Stream::Timer(0.1f), Stream(), Stream::Timer(0.05f)}));
  Tick(10);
  EXPECT_THAT(std::exchange(notes, {}), ElementsAre("tick@3", "tick@6", "done@6"));

  const Subject subject;
  Watch(Stream::Race({Stream::Timer(1).Finally(Noting("lost")), subject.AsStream()}));
  // The subject wins on frame 10, and the timer is dropped before the winning tick is passed on.
  // It would otherwise have ticked at frame 70.
  subject.Next();
  Tick(100);
  subject.Complete();
  EXPECT_THAT(std::exchange(notes, {}), ElementsAre("lost@10", "tick@10", "done@110"));

  // The subject has already completed, which decides the race before the second stream is even
  // started.
  Watch(Stream::Race({subject.AsStream(), Stream::Do(Noting("never"))}));
  EXPECT_THAT(notes, ElementsAre("done@110"));
}

TEST_F(Streams, AnIntervalCompletesAtTheFirstTickPastItsCondition) {
  Tick(7);
  // The condition is asked only at ticks, 60 frames apart from frame 7. Time passes 2.5 at frame
  // 150, but the end comes at 187.
  Watch(Stream::Interval(1).TakeWhile([] { return GameTime::Now() < 2.5; }));
  Tick(400);
  EXPECT_THAT(notes, ElementsAre("tick@67", "tick@127", "done@187"));
}

TEST_F(Streams, RepeatingWhatTakesNoTimeDoesNotHang) {
  // One round runs inside `Subscribe` and then one in each frame.
  Watch(Stream::Do(Noting("round")).RepeatForever());
  Tick(2);
  EXPECT_THAT(notes, ElementsAre("round@0", "round@1", "round@2"));
}

}  // namespace
}  // namespace ember
