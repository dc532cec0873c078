/*
 * Runs coroutines on a behaviour and checks in which tick they go on, what stops them and when
 * their memory is given back. The fixture's small routines wait for something and then note a word
 * with the frame number, so the list of notes shows both order and time. A tick is a sixtieth of a
 * second, which is where the expected frames come from. Where the life of a coroutine's frame
 * matters, a shared pointer is passed into it and its use count tells whether the frame still
 * exists.
 */
#include "engine/routines/routine.h"

#include "engine/core/error.h"
#include "engine/core/run_local.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/scene/behaviour.h"
#include "support/engine_test.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Routines : public EngineTest {
 public:
  void Note(std::string_view what) { notes.push_back(fmt::format("{}@{}", what, GameTime::Frame())); }

  // The parameters are taken by value because the coroutine's frame keeps them across the wait; a
  // reference to a temporary would dangle by then.
  Routine NoteAfter(AnyWait wait, std::string what) {
    co_await wait;
    Note(what);
  }

  Routine NoteAfter(Routine inner, std::string what) {
    co_await std::move(inner);
    Note(what);
  }

  // Waits one frame first, so that the action runs inside a tick and not within the call that
  // starts the routine.
  Routine Perform(std::function<void()> action) {
    co_await NextFrame{};
    action();
  }

  // Must stay above host, whose initialiser uses it: members are set up in the order of their
  // declaration.
  Node& node = Node::Create("Host");
  Behaviour& host = node.Add<Behaviour>();
  std::vector<std::string> notes;
};

TEST_F(Routines, WaitsRoundUpToTicksAndCountFromTheirOwnStart) {
  Tick(7);
  host.StartRoutine(NoteAfter(Seconds{0.06f}, "0.06"));
  host.StartRoutine(NoteAfter(Seconds{0.05f}, "0.05"));
  host.StartRoutine(NoteAfter(Seconds{0}, "0"));
  host.StartRoutine(NoteAfter(Seconds{100}, "100"));
  host.StartRoutine(NoteAfter(WaitUntil([] { return true; }), "true"));
  host.StartRoutine(NoteAfter(WaitWhile([] { return GameTime::Frame() < 9; }), "while"));
  Tick(6000);
  // A condition that already holds lets the routine run on within StartRoutine, while 0 seconds
  // still costs a tick. From frame 7, 0.05 s is 3 ticks and gives 10; 0.06 s is 3.6 ticks, rounded
  // up to 4, and gives 11.
  EXPECT_THAT(notes, ElementsAre("true@7", "0@8", "while@9", "0.05@10", "0.06@11", "100@6007"));
}

TEST_F(Routines, ANextFrameAskedForEarlyInATickIsNotThatTick) {
  Lifetime once;
  // The input phase comes before routines are resumed, so a careless NextFrame would be met in the
  // same tick. The handler removes itself to start the two only once.
  GameTime::During(TickPhase::Input).Add(&once, [&] {
    host.StartRoutine(NoteAfter(NextFrame{}, "next"));
    host.StartRoutine(NoteAfter(EndOfFrame{}, "end"));
    GameTime::During(TickPhase::Input).RemoveAll(&once);
  });
  Tick(3);
  EXPECT_THAT(notes, ElementsAre("end@1", "next@2"));
}

TEST_F(Routines, EveryWaitForTheEndOfAFrameIsMetInItsOwnTick) {
  // The fixture comes in as a parameter, since a coroutine's frame keeps its parameters but not
  // what a lambda captures.
  const auto endsOfFrames = [](Routines& test) -> Routine {
    co_await EndOfFrame{};
    test.Note("first");
    co_await EndOfFrame{};
    test.Note("second");
    co_await Seconds{0.05f};
    co_await EndOfFrame{};
    test.Note("after a wait");
    test.host.StartRoutine(test.NoteAfter(EndOfFrame{}, "started at the end"));
  };
  Tick(2);
  host.StartRoutine(endsOfFrames(*this));
  Tick(10);
  // A wait asked for at the end of tick 3 is met at the end of tick 4, not at once. Then 0.05 s
  // leads to tick 7, whose end is still ahead, and the routine started at that end waits for tick
  // 8.
  EXPECT_THAT(notes, ElementsAre("first@3", "second@4", "after a wait@7", "started at the end@8"));
}

TEST_F(Routines, FrozenTimeHoldsOnlyGameSeconds) {
  GameTime::SetScale(0);
  host.StartRoutine(NoteAfter(Seconds{0.1f}, "game"));
  host.StartRoutine(NoteAfter(RealSeconds{0.1f}, "real"));
  Tick(20);
  GameTime::SetScale(2);
  Tick(20);
  // The real 0.1 s takes 6 ticks. The game's stands still for 20 ticks, then at double speed needs
  // only 3 more: 23.
  EXPECT_THAT(notes, ElementsAre("real@6", "game@23"));
}

TEST_F(Routines, AWaitForGameTimeFollowsAScaleThatChangesInMidWait) {
  host.StartRoutine(NoteAfter(Seconds{0.5f}, "game"));
  host.StartRoutine(NoteAfter(RealSeconds{0.5f}, "real"));
  Tick(10);
  // A sixth of a second has passed; the third left takes twice as many ticks from here.
  GameTime::SetScale(0.5);
  Tick(60);
  EXPECT_THAT(notes, ElementsAre("real@30", "game@50"));
}

TEST_F(Routines, AWaitForAGameTimeEndsWhereTestingTheClockInEveryTickWould) {
  // Marks of the clock an exact number of ticks away, and ones just past, through changes of the scale and a freeze.
  const double now = GameTime::Now();
  // Each mark is awaited in two ways under the same text, so a pair of notes is equal only if both
  // went on in the same tick. The marks fall under different scales: 0.4 is reached at 0.3 speed
  // and 12.5 at triple speed.
  for (const double mark : {now, now + 0.05, now + 0.0501, now + 0.4, now + 1.7, now + 12.5}) {
    host.StartRoutine(NoteAfter(GameTimeReaches{mark}, fmt::format("{}", mark - now)));
    host.StartRoutine(NoteAfter(WaitUntil([mark] { return GameTime::Now() >= mark; }), fmt::format("{}", mark - now)));
  }
  Tick(20);
  GameTime::SetScale(0.3f);
  Tick(30);
  GameTime::SetScale(0);
  Tick(10);
  GameTime::SetScale(3);
  Tick(400);
  ASSERT_EQ(notes.size(), 12U);
  for (std::size_t index = 0; index < notes.size(); index += 2) EXPECT_EQ(notes[index], notes[index + 1]);
}

TEST_F(Routines, NestingAndAwaitingLoseNoFrame) {
  // An empty routine is over at once, so the whole nest ends within StartRoutine, at frame 0.
  host.StartRoutine(NoteAfter(NoteAfter(NoteAfter(Routine(), "empty"), "inner"), "outer"));
  const auto startAndAwait = [](Routines& test) -> Routine {
    co_await test.host.StartRoutine(test.NoteAfter(NextFrame{}, "started"));
    test.Note("waiter");
  };
  host.StartRoutine(startAndAwait(*this));
  Tick(3);
  EXPECT_THAT(notes, ElementsAre("empty@0", "inner@0", "outer@0", "started@1", "waiter@1"));
}

TEST_F(Routines, OneThatDeactivatesItsOwnerRunsToItsNextWaitAndNoFurther) {
  // Deactivating the node stops the routine that is running this very code. It must still finish
  // the action, but "outer" is never noted, and switching the node on again does not bring the
  // routine or its sibling back. The delayed call is not ended by it.
  const auto deactivateAndReactivate = [&] {
    node.SetActive(false);
    node.SetActive(true);
    Note("still safe");
  };
  const RoutineHandle handle = host.StartRoutine(NoteAfter(Perform(deactivateAndReactivate), "outer"));
  host.StartRoutine(NoteAfter(NextFrame{}, "sibling"));
  host.CallAfter(0.05f, [&] { Note("delayed call"); });
  Tick(5);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_THAT(notes, ElementsAre("still safe@1", "delayed call@3"));

  node.SetActive(false);
  host.StartRoutine(NoteAfter(Routine(), "inactive"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("/Host is inactive")));
}

TEST_F(Routines, AnErrorEndsOneRoutineWhileOthersGoOn) {
  std::string place;
  EngineLog::Written().Add(&host, [&](const LogLine& line) { place = line.place; });
  const RoutineHandle failing = host.StartRoutine(NoteAfter(Perform([&] { node.Child(3); }), "outer"));
  // Waiting on a handle ends when that routine ends, even by an error, so the waiter goes on in
  // the same tick.
  host.StartRoutine(NoteAfter(failing, "waiter"));
  host.StartRoutine(NoteAfter(Seconds{0.03f}, "other"));
  Tick(3);
  EXPECT_THAT(notes, ElementsAre("waiter@1", "other@2"));
  EXPECT_THAT(TakeErrors(), ElementsAre("MissingError: /Host has no child 3"));
  EXPECT_THAT(place, testing::ContainsRegex("node.cpp.*routine_test.cpp.* on /Host"));
}

TEST_F(Routines, TheRunningOnesTellWhoStartedThemWhereAndWhatTheyWaitFor) {
  Behaviour& other = Node::Create("Other").Add<Behaviour>();
  // The starts are told apart by their distance from this line, so the five below must stay on
  // consecutive lines with nothing put between them. The third is over after one tick, which is
  // why +2 is absent from the result.
  const int line = __LINE__ + 1;
  host.StartRoutine(NoteAfter(Seconds{1}, "timed"));
  other.StartRoutine(NoteAfter(WaitUntil([] { return false; }), "never"));
  host.StartRoutine(NoteAfter(NextFrame{}, "soon"));
  const RoutineHandle awaited = host.StartRoutine(NoteAfter(Seconds{1}, "awaited"));
  other.StartRoutine(NoteAfter(awaited, "after"));
  Tick(2);

  std::vector<std::string> running;
  for (const RunningRoutineInfo& routine : Service<RoutineScheduler>().Running()) {
    running.push_back(fmt::format("{} +{} {}", routine.owner->GetNode().name,
                                  static_cast<int>(routine.origin.line()) - line, routine.waitsFor));
    EXPECT_THAT(routine.origin.function_name(), HasSubstr("TheRunningOnes"));
  }
  EXPECT_THAT(running, ElementsAre("Host +0 game time", "Other +1 a condition", "Host +3 game time",
                                   "Other +4 another routine"));
}

TEST_F(Routines, CanBeSteppedByHandAndDroppedHalfRun) {
  const auto inner = [](std::shared_ptr<int>) -> Routine {
    co_await Seconds{2};
    co_yield 7;
    ADD_FAILURE();
  };
  const auto token = std::make_shared<int>();
  Routine routine = NoteAfter(inner(token), "never");

  // Stepping by hand does not wait: the first step stops at the 2 seconds, and the second goes on
  // from there at once to the yield. Both show through the outer routine.
  ASSERT_TRUE(routine.Step());
  EXPECT_EQ(std::get<Seconds>(routine.Waiting()).value, 2);
  EXPECT_FALSE(routine.Yielded<int>());
  ASSERT_TRUE(routine.Step());
  EXPECT_EQ(routine.Yielded<int>(), 7);
  // Dropping the outer routine also destroys the inner one it awaits, and with it the second owner
  // of the token.
  routine = {};
  EXPECT_EQ(token.use_count(), 1);

  // The routine replaces itself while it is being stepped. The step has to come back and report
  // the end, without going on to the note.
  routine = NoteAfter(Perform([&] { routine = {}; }), "never");
  EXPECT_TRUE(routine.Step());
  EXPECT_FALSE(routine.Step());
  EXPECT_THAT(notes, testing::IsEmpty());
}

TEST_F(Routines, TheFrameOfOneThatEndsGoesAtTheEndOfItsTickHoweverItEnds) {
  // The frame holds a copy of the pointer, so a use count of 2 means that it exists and 1 that it
  // is gone. The flag is passed by address because the test changes it while the routine waits.
  const auto hold = [](std::shared_ptr<int>, const bool* isOver) -> Routine {
    co_await WaitUntil([isOver] { return *isOver; });
  };
  struct Ending {
    const char* how;
    std::function<void(Behaviour& owner, const RoutineHandle& handle, bool& isOver)> end;
  };
  const std::vector<Ending> endings{
      {"at its own end", [](Behaviour&, const RoutineHandle&, bool& isOver) { isOver = true; }},
      {"stopped by its handle", [](Behaviour&, const RoutineHandle& handle, bool&) { handle.Stop(); }},
      {"stopped by its owner", [](Behaviour& owner, const RoutineHandle&, bool&) { owner.StopAllRoutines(); }},
      {"as its node is deactivated",
       [](Behaviour& owner, const RoutineHandle&, bool&) { owner.GetNode().SetActive(false); }},
      {"as its node is destroyed", [](Behaviour& owner, const RoutineHandle&, bool&) { owner.GetNode().Destroy(); }},
  };
  for (const Ending& ending : endings) {
    Behaviour& owner = Node::Create("Owner").Add<Behaviour>();
    const auto token = std::make_shared<int>();
    bool isOver = false;
    const RoutineHandle handle = owner.StartRoutine(hold(token, &isOver));
    Tick(2);
    EXPECT_EQ(token.use_count(), 2) << ending.how;
    ending.end(owner, handle, isOver);
    Tick();
    EXPECT_EQ(token.use_count(), 1) << ending.how;
  }

  // An owner that stops its routines a second time ends those started since the first; a few stopped by their handles
  // go alone, and many all go; and what still runs stays, whoever owns it.
  const auto kept = std::make_shared<int>();
  bool isNeverOver = false;
  host.StartRoutine(hold(kept, &isNeverOver));
  Behaviour& owner = Node::Create("Owner").Add<Behaviour>();
  owner.StartRoutine(hold(std::make_shared<int>(), &isNeverOver));
  owner.StopAllRoutines();
  const auto second = std::make_shared<int>();
  owner.StartRoutine(hold(second, &isNeverOver));
  Tick();
  // Ends the second routine but not the twenty started right after it, although the same tick
  // clears up.
  owner.StopAllRoutines();
  const auto many = std::make_shared<int>();
  std::vector<RoutineHandle> handles;
  for (int i = 0; i < 20; ++i) handles.push_back(owner.StartRoutine(hold(many, &isNeverOver)));
  Tick();
  EXPECT_EQ(second.use_count(), 1);
  EXPECT_EQ(many.use_count(), 21);
  // Stops numbers 0, 7 and 14, which leaves 17 frames and the test's own pointer: 18. The loop
  // below stops these three once more, which must change nothing.
  for (int i = 0; i < 3; ++i) handles[i * 7].Stop();
  Tick();
  EXPECT_EQ(many.use_count(), 18);
  for (const RoutineHandle& handle : handles) handle.Stop();
  Tick();
  EXPECT_EQ(many.use_count(), 1);
  owner.GetNode().SetActive(false);
  Tick();
  EXPECT_EQ(kept.use_count(), 2);

  // A call that waits outlives its owner's deactivation, but not its destruction.
  const auto token = std::make_shared<int>();
  // The callback's copy of the token is the second owner for as long as the call is pending.
  host.CallAfter(100, [token] {});
  node.SetActive(false);
  Tick();
  EXPECT_EQ(token.use_count(), 2);
  node.Destroy();
  Tick();
  EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
}  // namespace ember
