#include "puzzle/rules/destroy/destroys_execution_order.h"

#include "engine/scene/node.h"
#include "puzzle/board/contents/alive_content.h"
#include "support/engine_test.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> events;

/// A content whose three stages take the given number of frames, and which logs each stage it enters and its end.
class Piece : public ALiveContent {
 public:
  void Destroy(int startFrames, int prepareFrames, int destroyingFrames) {
    StartRoutine(DestroysExecutionOrder::DestroyRoutine(
        this, Stage("start", startFrames), Stage("prepare", prepareFrames), Stage("destroying", destroyingFrames),
        [this] { events.push_back(GetNode().name + " end"); }));
  }

 private:
  Routine Stage(std::string stage, int frames) {
    events.push_back(GetNode().name + " " + stage);
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
  }
};

class Shard final : public Piece {};

class DestroysExecutionOrderTest : public EngineTest {
 public:
  DestroysExecutionOrderTest() {
    LoadSceneText(R"({"nodes": []})");
    events.clear();
  }
  ~DestroysExecutionOrderTest() override { DestroysExecutionOrder::Clear(); }

  template <class T = Piece>
  T& Make(std::string name) {
    return Node::Create(std::move(name)).Add<T>();
  }
};

TEST_F(DestroysExecutionOrderTest, ContentsOfOneClassLeaveEachStageInTheOrderTheyEnteredIt) {
  Piece& a = Make("A");
  Piece& b = Make("B");
  Piece& c = Make("C");
  a.Destroy(5, 1, 1);
  b.Destroy(1, 1, 1);
  c.Destroy(2, 1, 1);
  Tick(10);

  EXPECT_THAT(events, ElementsAre("A start", "B start", "C start", "A prepare", "B prepare", "C prepare",
                                  "A destroying", "B destroying", "C destroying", "A end", "B end", "C end"));
  EXPECT_EQ(a.CurrentDestroyStage, nullptr);
  EXPECT_THAT(*DestroysExecutionOrder::GetStartedOrder(a), IsEmpty());
  EXPECT_THAT(*DestroysExecutionOrder::GetStartedDelays(a), IsEmpty());
}

TEST_F(DestroysExecutionOrderTest, ContentsOfDifferentClassesNeverWaitForEachOther) {
  Piece& slow = Make("Slow");
  Shard& quick = Make<Shard>("Quick");
  slow.Destroy(4, 0, 0);
  quick.Destroy(0, 0, 0);
  Tick(6);

  EXPECT_THAT(events, ElementsAre("Slow start", "Quick start", "Quick prepare", "Quick destroying", "Quick end",
                                  "Slow prepare", "Slow destroying", "Slow end"));
}

TEST_F(DestroysExecutionOrderTest, AKilledContentLetsThoseBehindItMoveOn) {
  // Killed while parked: the one ahead is unaffected and the one behind leaves after it.
  Piece& a = Make("A");
  Piece& b = Make("B");
  Piece& c = Make("C");
  a.Destroy(3, 0, 0);
  b.Destroy(0, 0, 0);
  c.Destroy(0, 0, 0);
  Tick();
  b.CurrentDestroyStage->ForceComplete(b);
  b.GetNode().SetActive(false);
  EXPECT_EQ(b.CurrentDestroyStage, nullptr);
  Tick(4);
  EXPECT_THAT(events, ElementsAre("A start", "B start", "C start", "A prepare", "A destroying", "A end", "C prepare",
                                  "C destroying", "C end"));

  // Killed at the head: the parked ones behind it leave at once, in their order.
  events.clear();
  Piece& d = Make("D");
  Piece& e = Make("E");
  Piece& f = Make("F");
  d.Destroy(5, 0, 0);
  e.Destroy(0, 0, 0);
  f.Destroy(0, 0, 0);
  Tick();
  d.CurrentDestroyStage->ForceComplete(d);
  d.GetNode().SetActive(false);
  EXPECT_THAT(events, ElementsAre("D start", "E start", "F start", "E prepare", "E destroying", "E end", "F prepare",
                                  "F destroying", "F end"));
}

TEST_F(DestroysExecutionOrderTest, ClearingForgetsContentsThatWereLeftInMidDestruction) {
  // A level left while a content is still in its stage must not hold up the next level's contents of its class.
  Piece& stuck = Make("Stuck");
  stuck.Destroy(100, 0, 0);
  Tick();
  stuck.GetNode().Destroy();
  Tick();
  DestroysExecutionOrder::Clear();

  Piece& next = Make("Next");
  next.Destroy(0, 0, 0);
  Tick(2);
  EXPECT_THAT(events, ElementsAre("Stuck start", "Next start", "Next prepare", "Next destroying", "Next end"));

  // A content still alive at the clearing is out of its stage, and killing it later reaches nothing.
  Piece& parked = Make("Parked");
  parked.Destroy(100, 0, 0);
  Tick();
  DestroysExecutionOrder::Clear();
  EXPECT_EQ(parked.CurrentDestroyStage, nullptr);
  parked.Kill();
}

}  // namespace
}  // namespace ember
