// Plays the movement actions through the characters' real queue, in the shipped town and on its walk grid.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/town/composite_scene_object_manager.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object.h"
#include "app/town/objects/scene_object_helper.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/iso/iso_object.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "persistence/data_types.h"
#include "support/game/town_test.h"
#include "town/characters/actions/action_run.h"
#include "town/characters/character_description.h"
#include "town/characters/character_view_instance.h"
#include "town/characters/moves/jump_to_bench_action.h"
#include "town/characters/moves/move_action.h"
#include "town/characters/moves/patrolling_action.h"
#include "town/characters/moves/random_move_action.h"
#include "town/characters/moves/teleport_action.h"
#include "town/characters/paths/grid_data_collection.h"
#include "town/characters/paths/path_finder.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// What the story gives its own actions.
constexpr float kTopPriority = 2147483647.0f;
// The start of most walks. A position belongs to the cell that its coordinates round up to, so
// this one lies in cell (23, 27), which the grid test expects to be free.
const Vec3 kYard{22.5f, 26.5f, 0};

// The town is entered before each test, so the helpers can rely on its scene, its points and its
// grid. They make a character without a figure, queue an action for it and run the game until the
// request is finished.
class Moves : public TownTest {
 public:
  void SetUp() override { EnterTown(); }

  static Node& TownObjects() { return Service<SceneManager>().Find("typography")->Roots()[0]->At("Iso/Objects"); }

  // A bare walker: a box among the town's objects and an entity, with no view and no bubble. It
  // faces (1, 0, 0) at first, so a test that expects another direction proves that the character
  // was turned.
  static CharactersEntity& Walker(Vec3 at) {
    Node& node = Node::Create("walker", &TownObjects());
    auto& box = node.Add<IsoObject>();
    box.SetSize({0.5f, 0.5f, 1.6f});
    box.SetPosition(at);
    auto description = std::make_shared<CharacterDescription>();
    description->Id = "walker";
    CharactersEntity& character = contexts().characters.Create(description);
    character.AddIsoObjectReference(Ref<IsoObject>(&box));
    character.AddForwardVector(Vec3(1, 0, 0));
    return character;
  }

  static IsoObject& Box(const CharactersEntity& character) { return *character.isoObjectReference().value; }

  // The node's position is read at the time of the call. Where a walk ends relative to it depends
  // on the walk: one that uses the path finder stops short by kOffset, a straight one ends on the
  // point itself.
  static Vec3 PointOf(const std::string& id) {
    return contexts().SceneObjectManager.ById(id)->View->PointById("Default")->Position();
  }

  static AIEntity& Queue(std::shared_ptr<const ICharacterActionDescription> action, CharactersEntity& character) {
    return contexts().aI.Create(std::move(action), kTopPriority, character);
  }

  /// Runs until the request is finished, calling `each` every tick; false when it is not within the time.
  bool RunUntilFinished(
      const AIEntity& request, float seconds, const std::function<void()>& each = [] {}) {
    // Held as a reference that becomes empty when the entity is destroyed, so a request that
    // vanishes unfinished gives false at the end of the time instead of a read of a dead object.
    const Ref<const AIEntity> alive(&request);
    const auto ticks = static_cast<int>(std::ceil(seconds * 60));
    for (int tick = 0; tick < ticks; ++tick) {
      // Checked before the wait, while the callback runs after it. The callback therefore also
      // sees the tick in which the request finishes, including the place where the character ends
      // up.
      if (alive && alive->isFinished()) return true;
      Wait(1.0f / 60);
      each();
    }
    return false;
  }

  static std::shared_ptr<MoveDescription> MoveTo(const std::string& id) {
    auto move = std::make_shared<MoveDescription>();
    move->TargetPointId = id;
    move->Speed = 6;
    return move;
  }
};

TEST_F(Moves, TheTownHasItsWalkGrid) {
  const GridDataCollection& grids = *contexts().input.gridDataCollection().value;
  ASSERT_NE(grids.GetGridData("typography"), nullptr);
  // The print shop stands on blocked cells, and its yard is free.
  EXPECT_EQ(grids.GetValue(30, 28), GridData::kBlocked);
  // The cell of kYard: 22.5 and 26.5 rounded up.
  EXPECT_EQ(grids.GetValue(23, 27), GridData::kFree);
}

TEST_F(Moves, TheCellsOfALookThatIsGoneStayFreeAfterARestart) {
  // A heap of rubbish in the yard blocks its cell until it is swept away.
  const auto cost = [] { return contexts().input.gridDataCollection().value->GetValue(27, 31); };
  EXPECT_EQ(cost(), GridData::kBlocked);
  SceneObjectHelper::RestoreViewState(contexts(), "typography_rubbish", SceneObjectHelper::kEmptyState, Effects::None,
                                      false);
  Wait(0.2);
  EXPECT_EQ(cost(), GridData::kFree);
  // The state of the scene has to be written into the player's data before that data is saved, and
  // both have to happen before the restart, or the heap would be back.
  SceneObjectHelper::CreateSceneState(contexts());
  contexts().playerData.Save(DataTypes::Objects);
  Wait(0.2);

  Restart();
  EnterTown();
  Wait(0.2);
  EXPECT_EQ(cost(), GridData::kFree);
}

TEST_F(Moves, AWalkGoesRoundThePrintShopOnFreeCellsFromInFrontOfItToBehindIt) {
  CharactersEntity& walker = Walker(kYard);
  const IsoObject& house =
      *contexts().SceneObjectManager.ById("typography_house")->View->GetNode().At("View/Body").Get<IsoObject>();
  Wait(0.1);
  // The higher rank is in front. The walker starts before the house and must end behind it, so the
  // sign of this comparison is reversed after the walk.
  EXPECT_GT(Box(walker).DepthRank(), house.DepthRank());

  const GridDataCollection& grids = *contexts().input.gridDataCollection().value;
  AIEntity& request = Queue(MoveTo("typography_garden_point"), walker);
  bool walked = false;
  ASSERT_TRUE(RunUntilFinished(request, 20, [&] {
    const Vec3 at = Box(walker).Position();
    // Noted during the walk, because the flag is cleared again by the time the request is
    // finished.
    walked = walked || walker.isWalking();
    // Positions are rounded up to find the cell, as (22.5, 26.5) gives (23, 27). The check runs in
    // every tick, so cutting a corner through a cell that the path finder leaves out fails too.
    EXPECT_LT(grids.GetValue(static_cast<int>(std::ceil(at.x)), static_cast<int>(std::ceil(at.y))),
              PathFinder::kLeftOut)
        << at.x << ", " << at.y;
  }));

  EXPECT_TRUE(walked);
  EXPECT_FALSE(walker.isWalking());
  const Vec3 arrived = PointOf("typography_garden_point") - MoveActionProcessor::kOffset;
  EXPECT_NEAR(glm::distance(Box(walker).Position(), arrived), 0, 0.01f);
  Wait(0.1);
  EXPECT_LT(Box(walker).DepthRank(), house.DepthRank());
}

TEST_F(Moves, AWalkToASeatEndsSittingTheWayTheSeatFaces) {
  CharactersEntity& walker = Walker(kYard);
  auto move = MoveTo("typography_seat_point");
  move->SitIfCan = true;
  ASSERT_TRUE(RunUntilFinished(Queue(move, walker), 20));
  EXPECT_TRUE(walker.isSitting());
  // The seat's direction is the opposite of the one the walker starts with, so it cannot be left
  // over from before.
  EXPECT_EQ(walker.forwardVector().Rotation, Vec3(-1, 0, 0));

  // The next walk gets up first.
  ASSERT_TRUE(RunUntilFinished(Queue(MoveTo("typography_porch_point"), walker), 20));
  EXPECT_FALSE(walker.isSitting());
}

TEST_F(Moves, EachMoveEndsWhereItShould) {
  auto random = std::make_shared<RandomMoveDescription>();
  // With a single point to choose from, the random move has a predictable end.
  random->TargetPointIds = {"typography_porch_point"};
  auto straight = MoveTo("typography_visitor_point");
  straight->IgnorePathfinding = true;
  auto nearBy = MoveTo("typography_yard_point");
  auto teleport = std::make_shared<TeleportActionDescription>();
  teleport->TargetPointId = "typography_gate_point";
  auto bench = std::make_shared<JumpToBenchActionDescription>();
  bench->TargetPointId = "typography_seat_point";

  struct Case {
    std::string name;
    std::shared_ptr<const ICharacterActionDescription> action;
    Vec3 start;
    Vec3 end;
    float seconds;
  };
  const Vec3 offset = MoveActionProcessor::kOffset;
  // Start and end are the same for the walk that is too near: half a unit from its point the
  // walker stays where it is, and the request still finishes. The moves that take no walking get
  // half a second, which a real walk from the yard could not meet at these distances.
  const std::vector<Case> cases{
      // At its own default speed of 0 a random move once never arrived.
      {"random move at its default speed", random, kYard, PointOf("typography_porch_point") - offset, 10},
      {"straight walk", straight, kYard, PointOf("typography_visitor_point"), 10},
      {"too near to walk", nearBy, PointOf("typography_yard_point") + Vec3(0.5f, 0, 0),
       PointOf("typography_yard_point") + Vec3(0.5f, 0, 0), 0.5f},
      {"teleport", teleport, kYard, PointOf("typography_gate_point"), 0.5f},
      {"jump onto a bench", bench, kYard, PointOf("typography_seat_point"), 0.5f},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.name);
    CharactersEntity& walker = Walker(one.start);
    ASSERT_TRUE(RunUntilFinished(Queue(one.action, walker), one.seconds));
    EXPECT_NEAR(glm::distance(Box(walker).Position(), one.end), 0, 0.01f);
    EXPECT_FALSE(walker.isWalking());
    // Each case has its own walker, removed before the next is made, so that no two of them share
    // the town.
    walker.Destroy();
    Wait(0.1);
  }
}

TEST_F(Moves, AMissingPointIsLoggedAndTheActionStillEnds) {
  auto move = MoveTo("nowhere");
  auto teleport = std::make_shared<TeleportActionDescription>();
  teleport->TargetPointId = "typography_gate_point";
  // The target exists here and just the point within it is missing, whereas the walk before has no
  // target at all. Both leave the character exactly where it stood.
  teleport->LocalPointId = "Chimney";
  for (const std::shared_ptr<const ICharacterActionDescription>& action :
       std::vector<std::shared_ptr<const ICharacterActionDescription>>{move, teleport}) {
    CharactersEntity& walker = Walker(kYard);
    ASSERT_TRUE(RunUntilFinished(Queue(action, walker), 1));
    EXPECT_EQ(Box(walker).Position(), kYard);
    walker.Destroy();
    Wait(0.1);
  }
  // The errors are expected in the order of the loop and with nothing besides them.
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("Can't find TargetPoint: nowhere"), HasSubstr("There is no localPoint: Chimney")));
}

TEST_F(Moves, APatrolGoesThereAndBackAsOftenAsItIsTold) {
  auto patrol = std::make_shared<PatrollingActionDescription>();
  std::vector<Vec3> points;
  for (const char* id : {"typography_route_1", "typography_route_2", "typography_route_3"}) {
    RoutePointDescription point;
    point.PointId = id;
    point.LocalPointId = "Default";
    point.Speed = 8;
    patrol->Points.push_back(point);
    points.push_back(PointOf(id));
  }
  patrol->Repeat = 2;

  CharactersEntity& walker = Walker(points[0]);
  std::vector<int> visits;
  ASSERT_TRUE(RunUntilFinished(Queue(patrol, walker), 20, [&] {
    for (int i = 0; i < 3; ++i) {
      // A point is noted when the walker is on it and it differs from the last one noted, so
      // standing there for several ticks counts once. This relies on the walker being exactly on
      // the point at the end of some tick, not just passing it.
      if (glm::distance(Box(walker).Position(), points[i]) < 0.01f && (visits.empty() || visits.back() != i)) {
        visits.push_back(i);
      }
    }
  }));
  // The second pass starts where the first ended.
  EXPECT_THAT(visits, ElementsAre(0, 1, 2, 1, 0, 1, 2, 1, 0));
  EXPECT_FALSE(walker.isWalking());
}

TEST_F(Moves, AnEndlessLoopGoesOnUntilItIsCancelledAndThenFinishesItsLeg) {
  auto patrol = std::make_shared<PatrollingActionDescription>();
  for (const char* id : {"typography_route_1", "typography_route_2", "typography_route_3", "typography_route_4"}) {
    RoutePointDescription point;
    point.PointId = id;
    point.LocalPointId = "Default";
    point.Speed = 8;
    patrol->Points.push_back(point);
  }
  patrol->PatrollingType = PatrollingType::Loop;

  CharactersEntity& walker = Walker(PointOf("typography_route_4"));
  AIEntity& request = Queue(patrol, walker);
  // Running out of time is the expected result: five seconds go by and the loop has not finished.
  EXPECT_FALSE(RunUntilFinished(request, 5));
  ASSERT_TRUE(request.hasActionRun());
  while (!walker.isWalking()) Wait(1.0f / 60);

  const Vec3 leftFrom = Box(walker).Position();
  // Disposing the link cancels the action. The run counts as finished at once, but the leg being
  // walked is carried to its end, so the two must not be taken for the same moment.
  request.actionRun().value->Link.Dispose();
  EXPECT_TRUE(request.actionRun().value->IsFinished);
  Wait(1);
  // The leg under way ends on its point, and no other leg follows.
  EXPECT_FALSE(walker.isWalking());
  const Vec3 stopped = Box(walker).Position();
  EXPECT_NE(stopped, leftFrom);
  Wait(1);
  // A second later the place is still exactly the same, which rules out a further leg that started
  // after a pause.
  EXPECT_EQ(Box(walker).Position(), stopped);
}

TEST_F(Moves, ACancelledWalkGoesOnUntilTheNextWalkTakesOver) {
  CharactersEntity& walker = Walker(kYard);
  auto slow = MoveTo("typography_garden_point");
  // Slow enough that the walk is far from over when it is cancelled and when the next one starts.
  slow->Speed = 1;
  AIEntity& first = Queue(slow, walker);
  while (!walker.isWalking()) Wait(1.0f / 60);
  Wait(0.5);
  first.actionRun().value->Link.Dispose();
  const Vec3 cancelledAt = Box(walker).Position();
  Wait(0.5);
  EXPECT_NE(Box(walker).Position(), cancelledAt);
  EXPECT_TRUE(walker.isWalking());

  ASSERT_TRUE(RunUntilFinished(Queue(MoveTo("typography_gate_point"), walker), 20));
  const Vec3 gate = PointOf("typography_gate_point") - MoveActionProcessor::kOffset;
  EXPECT_NEAR(glm::distance(Box(walker).Position(), gate), 0, 0.01f);
  // The wait gives the cancelled walk time to pull the walker away from the gate, if it were still
  // running beside the new one.
  Wait(2);
  EXPECT_NEAR(glm::distance(Box(walker).Position(), gate), 0, 0.01f);
  EXPECT_FALSE(walker.isWalking());
}

TEST_F(Moves, ARoutePointWaitsThenRunsItsEnterActionAndThenWalks) {
  auto teleport = std::make_shared<TeleportActionDescription>();
  teleport->TargetPointId = "typography_route_1";
  RoutePointDescription point;
  point.PointId = "typography_route_2";
  point.LocalPointId = "Default";
  point.WaitTime = 1;
  point.Enter = teleport;
  point.Speed = 4;
  auto patrol = std::make_shared<PatrollingActionDescription>();
  patrol->Points = {point};
  patrol->Repeat = 1;

  CharactersEntity& walker = Walker(kYard);
  AIEntity& request = Queue(patrol, walker);
  Wait(0.9);
  // Just before the wait of 1 second is over, neither the teleport nor the walk may have begun.
  EXPECT_EQ(Box(walker).Position(), kYard);
  bool teleported = false;
  ASSERT_TRUE(RunUntilFinished(request, 5, [&] {
    // The walker is at the first route point for a short time only, so its being there is noted
    // tick by tick. Seeing it there and then at the second point proves that the enter action
    // comes before the walk.
    teleported = teleported || glm::distance(Box(walker).Position(), PointOf("typography_route_1")) < 0.01f;
  }));
  EXPECT_TRUE(teleported);
  EXPECT_NEAR(glm::distance(Box(walker).Position(), PointOf("typography_route_2")), 0, 0.01f);
}

TEST_F(Moves, AStraightWalkTakesAsLongAsItsSpeedsSay) {
  // From the yard to the visitor's point is (2.5, 4.5): five steps of a fifth of the way.
  const float step = glm::length(Vec2(2.5f, 4.5f)) / 5;
  struct Case {
    std::string name;
    float coefficient;
    bool adaptive;
    float seconds;
  };
  // At a speed of 2 the five steps take 5 * 1.03 / 2 = 2.57 seconds, and with a coefficient of 2
  // half of that. The adaptive walk goes at 3, 3, 2, 2 and 1 over its steps, about 2.75 seconds in
  // all, so it is the slower one here in spite of its quick start.
  const std::vector<Case> cases{
      {"at its speed", 1, false, 5 * step / 2},
      {"twice as fast", 2, false, 5 * step / 4},
      {"a coefficient of nothing counts as one", 0, false, 5 * step / 2},
      {"faster while far away", 1, true, step * (1.0f / 3 + 1.0f / 3 + 1.0f / 2 + 1.0f / 2 + 1)},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.name);
    CharactersEntity& walker = Walker(kYard);
    auto move = MoveTo("typography_visitor_point");
    move->IgnorePathfinding = true;
    move->Speed = 2;
    move->CommonSpeedCoeff = one.coefficient;
    move->AdaptiveSpeed = one.adaptive;
    Queue(move, walker);
    while (!walker.isWalking()) Wait(1.0f / 60);
    float walked = 0;
    // The clock starts when the walk is first seen, so the time spent in the queue does not count.
    // The bound of 10 seconds keeps a walk that never ends from hanging the test, and the
    // tolerance below is three ticks.
    for (; walker.isWalking() && walked < 10; walked += 1.0f / 60) Wait(1.0f / 60);
    EXPECT_NEAR(walked, one.seconds, 0.05f);
    walker.Destroy();
    Wait(0.5);
  }
}

/// Characters with a view that plays their timelines: a sit of half a second and a walk.
class MovesOfFigures : public Moves {
 public:
  // The timelines are added in the constructor because it runs before SetUp(), which enters the
  // town.
  MovesOfFigures() {
    AddResource("timelines/test/sit.json", R"({"$type": "TimelineAsset", "length": 0.5})");
    AddResource("timelines/test/walk.json", R"({"$type": "TimelineAsset", "length": 0.4})");
  }

  static CharactersEntity& Figure(Vec3 at) {
    CharactersEntity& character = Walker(at);
    // A copy of the walker's description, so the id is kept and the shared original stays
    // untouched. The animations are set on the copy before it replaces the original.
    auto description = std::make_shared<CharacterDescription>(*character.character().value);
    description->Animations = {AssetRef<TimelineAsset>("timelines/test/sit"),
                               AssetRef<TimelineAsset>("timelines/test/walk")};
    character.ReplaceCharacter(description);
    // The view sits on a node of its own below the walker's, so it moves with the box. Its
    // director is the one that DirectorOf() reads.
    Node& node = Node::Create("View", &Box(character).GetNode());
    auto& view = node.Add<CharacterViewInstance>();
    view.Director = &node.Add<TimelineDirector>();
    character.AddCharacterView(Ref<CharacterViewInstance>(&view));
    return character;
  }

  static TimelineDirector& DirectorOf(const CharactersEntity& character) {
    return *character.characterView().value->Director;
  }
};

TEST_F(MovesOfFigures, OntoABenchAtOnceFacingItsWayAndDoneWhenSeated) {
  struct Case {
    Direction direction;
    Vec3 forward;
    bool isLogged;
  };
  // The second direction is expected to log one error and leave (1, 0, 0), the vector that the
  // walker starts with. The first turns the figure to the bench's own direction without a word.
  for (const Case& one : {Case{Direction::SouthEast, {0, 0, -1}, false}, Case{Direction::North, {1, 0, 0}, true}}) {
    SCOPED_TRACE(static_cast<int>(one.direction));
    CharactersEntity& figure = Figure(kYard);
    auto bench = std::make_shared<JumpToBenchActionDescription>();
    bench->TargetPointId = "typography_seat_point";
    bench->SitAnimationName = "sit";
    bench->BenchDirection = one.direction;
    AIEntity& request = Queue(bench, figure);
    while (!DirectorOf(figure).IsPlaying()) Wait(1.0f / 60);

    EXPECT_TRUE(figure.isSitting());
    EXPECT_EQ(Box(figure).Position(), PointOf("typography_seat_point"));
    EXPECT_EQ(figure.forwardVector().Rotation, one.forward);
    EXPECT_EQ(TakeErrors().size(), one.isLogged ? 1u : 0u);
    // The sit lasts half a second. After 0.3 seconds the request must still be open, although the
    // figure has been on the seat and marked as sitting since the timeline began.
    Wait(0.3);
    EXPECT_FALSE(request.isFinished());
    EXPECT_TRUE(RunUntilFinished(request, 1));
    figure.Destroy();
    Wait(0.1);
  }
}

TEST_F(MovesOfFigures, AWalkLoopsItsAnimationUntilItArrives) {
  CharactersEntity& figure = Figure(kYard);
  auto move = MoveTo("typography_porch_point");
  move->MoveName = "walk";
  move->Speed = 2;
  AIEntity& request = Queue(move, figure);
  while (!figure.isWalking()) Wait(1.0f / 60);
  // Longer than the animation, which goes round again.
  Wait(0.6);
  // The animation lasts 0.4 seconds, so at 0.6 seconds it can be playing only if it has started
  // over.
  EXPECT_TRUE(DirectorOf(figure).IsPlaying());
  ASSERT_TRUE(RunUntilFinished(request, 10));
  EXPECT_FALSE(DirectorOf(figure).IsPlaying());
  // The walking speed is removed on arrival along with the animation, so nothing of the walk is
  // left on the entity.
  EXPECT_FALSE(figure.hasWalkingSpeed());
}

}  // namespace
}  // namespace ember
