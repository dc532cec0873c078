/*
 * Checks how board objects find their hub, how long listeners of the project's events last, and
 * how the timed wait behaves. Slots made in the test scene serve both as objects to bind and as
 * owners of routines.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "puzzle/board/project.h"

namespace ember {
namespace {

class PuzzleHub : public BoardTest {};

TEST_F(PuzzleHub, ObjectsPlacedInTheSceneFindTheHubThroughTheCamera) {
  Slot& placed = Node::Create("Placed").Add<Slot>();
  EXPECT_EQ(placed.RunTimeData.Get(), &BoardTest::Hub());
  EXPECT_EQ(Emit<TestChip>().RunTimeData.Get(), &BoardTest::Hub()) << "the pool hands its own hub on";

  Node& holder = Node::Create("Elsewhere");
  // Has to come before the slot is added: in an active node the slot would find the hub at once,
  // as `placed` does.
  holder.SetActive(false);
  Slot& unbound = Node::Create("Unbound", &holder).Add<Slot>();
  EXPECT_EQ(unbound.RuntimeContentManager(), nullptr);
}

TEST_F(PuzzleHub, ListenersGoWithThePuzzleScenesSettings) {
  int heard = 0;
  Lifetime listening;
  Project::OnScoreChanged->Add(&listening, [&] { ++heard; });
  Project::OnScoreChanged->Add(&listening, [&] { ++heard; });
  Project::OnScoreChanged->Raise();
  EXPECT_EQ(heard, 2) << "added twice, heard twice";

  // `listening` is still alive here, so the silence that follows comes from the settings going
  // away.
  Project::Main()->GetNode().Destroy();
  Tick();
  Project::OnScoreChanged->Raise();
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(Project::Main(), nullptr);
  EXPECT_EQ(Project::Settings().ChipFirstFallTime, 0.16f) << "the defaults stand in";
}

TEST_F(PuzzleHub, TheTimedWaitCallsBackOnceAndNotWhenStopped) {
  int calls = 0;
  Node& node = Node::Create("Waiter");
  Slot& waiter = node.Add<Slot>();
  waiter.StartRoutine(Match3Root::WaitFixedTime(0.2f, [&] { ++calls; }));
  // Adds 10 rather than 1, so a call that slipped through would show as 11.
  RoutineHandle stopped = waiter.StartRoutine(Match3Root::WaitFixedTime(0.2f, [&] { calls += 10; }));
  stopped.Stop();
  Wait(0.15);
  EXPECT_EQ(calls, 0);
  Wait(0.1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ember
