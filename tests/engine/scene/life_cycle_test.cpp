/*
 * Checks when hooks run, in which order, and how nodes keep their place. Probes append their hooks
 * to one shared journal, and a test compares that text with what it expects, taking it out each
 * time so that the next part starts empty. A probe can also be told to act inside a hook, which is
 * how changes in the middle of a round are made. The last tests leave the journal aside and check
 * positions, sizes and anchors against worked values.
 */
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "engine/core/run_local.h"
#include "engine/scene/scene_fields.h"
#include "support/engine_test.h"

namespace ember {
namespace {

std::string& Journal() { return Service<std::string>(); }

/// Writes its hooks into the journal, and acts in the one that it is told to.
class Probe final : public Behaviour {
 public:
  std::map<std::string, std::function<void()>> acts;

  void WantUpdates(bool wants) { SetWantsPhase(TickPhase::Update, wants); }

 private:
  void Note(const std::string& hook) {
    // Written before the act runs, so that hooks set off by the act come after this one in the
    // journal.
    Journal() += fmt::format("{}.{} ", GetNode().name, hook);
    // Extracting takes the act out of the map before it is called: it runs once, stays alive while
    // it runs, and may set a new one for the same hook.
    if (auto act = acts.extract(hook)) act.mapped()();
  }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnPause(bool) override { Note("pause"); }
  void OnQuit() override { Note("quit"); }
};

class LifeCycle : public EngineTest {
 public:
  // Registered by type so that scene text can name a Probe among its behaviours.
  LifeCycle() { Service<TypeRegistry>().Add<Probe>(); }

  static std::string Take() { return std::exchange(Journal(), {}); }
  // The node is switched off before the probe is added, so not even its create hook runs until a
  // test activates it.
  static Probe& Sleeper(std::string name, Node* parent = nullptr) {
    Node& node = Node::Create(std::move(name), parent);
    node.SetActive(false);
    return node.Add<Probe>();
  }
};

TEST_F(LifeCycle, ATickRunsItsPhasesInOrder) {
  class EveryHook final : public Behaviour {
    void OnStart() override { StartRoutine(Resumptions()); }
    void OnFixedStep() override { Journal() += "fixed "; }
    void OnUpdate() override { Journal() += "update "; }
    void OnAnimate() override { Journal() += "clips "; }
    void OnLateUpdate() override { Journal() += "late "; }
    void OnDestroy() override { Journal() += "destroyed"; }
    static Routine Resumptions() {
      co_await NextFrame{};
      Journal() += "routine ";
      co_await EndOfFrame{};
      Journal() += "end ";
    }
  };
  Node& node = Node::Create("A");
  node.Add<EveryHook>();
  Tick();
  // Drops what the first tick wrote. That tick ran the start hook and brought the routine to its
  // first wait, so the second one shows a full round.
  Take();
  GameTime::During(TickPhase::Input).Add(&node, [] { Journal() += "input "; });
  GameTime::During(TickPhase::Tweens).Add(&node, [] { Journal() += "tweens "; });
  // A destroyed node still takes part in the whole next tick and goes only at its end.
  node.Destroy();
  Tick();
  EXPECT_EQ(Take(), "input fixed update routine tweens clips late end destroyed");
}

TEST_F(LifeCycle, ActivationIsSynchronousAndTurnsFollowCreation) {
  Probe& a = Sleeper("a");
  Probe& b = Sleeper("b");
  EXPECT_EQ(Take(), "");
  b.acts["update"] = [&] { a.GetNode().SetActive(true); };
  b.GetNode().SetActive(true);
  EXPECT_EQ(Take(), "b.create b.enable ");
  Tick();
  // Waking a runs its create and enable hooks at once, inside b's update, but its start waits for
  // the next tick.
  EXPECT_EQ(Take(), "b.start b.update a.create a.enable ");
  b.SetEnabled(false);
  b.SetEnabled(true);
  Tick();
  // b is not started a second time and keeps its turn before a. Its create hook ran first, and
  // that decides, although a's node was made earlier.
  EXPECT_EQ(Take(), "b.disable b.enable a.start b.update a.update ");
  Engine::Current().SetPaused(true);
  EXPECT_EQ(Take(), "b.pause a.pause ");
}

TEST_F(LifeCycle, ABehaviourRestingFromAPhaseComesBackToItsPlace) {
  Probe& a = Sleeper("a");
  Probe& b = Sleeper("b");
  Probe& c = Sleeper("c");
  for (Probe* probe : {&a, &b, &c}) probe->GetNode().SetActive(true);
  Tick();
  Take();
  // Resting during its own turn, and waking up during a later one: the wakened one waits for the next tick.
  a.acts["update"] = [&] { a.WantUpdates(false); };
  c.acts["update"] = [&] { a.WantUpdates(true); };
  Tick();
  // Waking a from c's update gives it no second turn in this round, even though it had asked to
  // rest.
  EXPECT_EQ(Take(), "a.update b.update c.update ");
  Tick();
  EXPECT_EQ(Take(), "a.update b.update c.update ");
  b.WantUpdates(false);
  c.GetNode().SetActive(false);
  Tick();
  EXPECT_EQ(Take(), "c.disable a.update ");
  b.WantUpdates(true);
  c.GetNode().SetActive(true);
  Tick();
  // Both return to their old places, not to the end, and c is enabled again without another start.
  EXPECT_EQ(Take(), "c.enable a.update b.update c.update ");
}

TEST_F(LifeCycle, ABehaviourThatStopsLosesEveryPlaceItHadInTheRound) {
  Probe& a = Sleeper("a");
  Probe& b = Sleeper("b");
  for (Probe* probe : {&a, &b}) probe->GetNode().SetActive(true);
  Probe& late = Sleeper("d");
  Tick();
  Take();
  // a rests in its own turn and b wakes it, which gives it its old place back, and then stops it. d joins the round
  // under way behind the others, is stopped at once, and is destroyed: no list may still name it.
  a.acts["update"] = [&] { a.WantUpdates(false); };
  b.acts["update"] = [&] {
    a.WantUpdates(true);
    a.SetEnabled(false);
    late.GetNode().SetActive(true);
    late.SetEnabled(false);
    late.GetNode().Destroy();
  };
  Tick();
  // d gets neither a start nor an update, because it was stopped before its turn came. It is
  // already disabled, so its destruction brings no second disable.
  EXPECT_EQ(Take(), "a.update b.update a.disable d.create d.enable d.disable d.destroy ");
  Tick();
  EXPECT_EQ(Take(), "b.update ");
  a.SetEnabled(true);
  Tick();
  EXPECT_EQ(Take(), "a.enable a.update b.update ");
}

TEST_F(LifeCycle, StartsFollowCreationAndOneWokenBehindTheStartUnderWayWaits) {
  Probe& a = Sleeper("a");
  Probe& b = Sleeper("b");
  Probe& c = Sleeper("c");
  for (Probe* probe : {&a, &b, &c}) probe->GetNode().SetActive(true);
  a.GetNode().SetActive(false);
  c.GetNode().SetActive(false);
  Take();
  b.acts["start"] = [&] {
    c.GetNode().SetActive(true);
    a.GetNode().SetActive(true);
  };
  Tick();
  // c comes after b in the order of creation, so its start is still ahead in this round. a comes
  // before b and has been passed: it waits a tick, and gets no update before its start.
  EXPECT_EQ(Take(), "b.start c.enable a.enable c.start b.update c.update ");
  Tick();
  EXPECT_EQ(Take(), "a.start a.update b.update c.update ");
}

TEST_F(LifeCycle, AHookMayUndoTheActivationThatCalledIt) {
  Probe& parent = Sleeper("p");
  Node::Create("c", &parent.GetNode()).Add<Probe>();
  parent.acts["create"] = [&] { parent.GetNode().SetActive(false); };
  parent.GetNode().SetActive(true);
  // The parent is switched off within its own create hook, so its enable hook is held back and the
  // child is not reached. The next activation goes on from there without a second create.
  EXPECT_EQ(Take(), "p.create ");
  parent.GetNode().SetActive(true);
  EXPECT_EQ(Take(), "p.enable c.create c.enable ");
}

TEST_F(LifeCycle, DestructionWaitsForTheEndOfTheTick) {
  // References are held here because the nodes are gone by the end: each one then tests as false,
  // where a plain pointer would dangle.
  const Ref<Node> parent = Node::Create("p");
  const Ref<Probe> child = Node::Create("c", parent.Get()).Add<Probe>();
  const Ref<Probe> neverWoken = Sleeper("s", parent.Get());
  const Ref<Probe> other = Node::Create("o").Add<Probe>();
  Tick();
  child->acts["destroy"] = [&] { other->GetNode().Destroy(); };
  child->acts["update"] = [] { throw EngineError("oops"); };
  parent->Destroy();
  // Asking twice is the same as asking once; the journal below shows each hook a single time.
  parent->Destroy();
  EXPECT_TRUE(child);
  Take();
  Tick();
  // The error in c's update does not keep o from its turn. o is destroyed from c's destroy hook
  // and still goes in the same tick, while s was never active and so writes nothing.
  EXPECT_EQ(Take(), "c.update o.update c.disable c.destroy o.disable o.destroy ");
  EXPECT_FALSE(parent || child || neverWoken || other);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre("EngineError: oops"));
}

TEST_F(LifeCycle, ScenesChangeAfterTheCallbackAndPersistentNodesStay) {
  AddResource("scenes/cove.json", R"({"nodes": [{"name": "m", "tag": "Master", "behaviours": {"Probe": {}}}]})");
  AddResource("scenes/Pier.json", R"({"nodes": [{"name": "UI", "children": [{"name": "Tap"}]}]})");
  LoadScene("Pier");
  Node& keeper = Node::Create("keeper");
  keeper.MakePersistent();

  // Loading only asks for the change, which is made during the tick. Names match whatever their
  // case, but a scene bears the name of its file, here "cove".
  const auto change = Scenes().Load("Cove", LoadMode::Additive);
  EXPECT_FALSE(change->isDone || Scenes().Find("Cove"));
  Tick();
  EXPECT_TRUE(change->isDone);
  EXPECT_EQ(Take(), "m.create m.enable ");
  EXPECT_EQ(Scenes().Active().Name(), "Pier");
  EXPECT_EQ(Scenes().FindWithTag("Master")->GetScene()->Name(), "cove");
  // A path with a leading slash starts at a root node, while a bare name is found at any depth.
  // Tap is not a root, so "/Tap" finds nothing.
  EXPECT_TRUE(Scenes().FindNode("/UI/Tap") && Scenes().FindNode("Tap") && !Scenes().FindNode("/Tap"));

  Scenes().Unload("pier");
  const auto failed = Scenes().Load("Nowhere");
  Tick();
  EXPECT_EQ(Scenes().Active().Name(), "cove");
  // A load that fails is also marked as done, so code that waits for it does not wait for ever.
  EXPECT_TRUE(failed->isDone);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no scene \"Nowhere\"")));

  Take();
  LoadScene("Pier");
  EXPECT_EQ(Take(), "m.update m.disable m.destroy ");
  EXPECT_EQ(Scenes().FindNode("/keeper"), &keeper);
}

class Transforms : public EngineTest {};

TEST_F(Transforms, ReparentingKeepsTheWorldPlaceAndSurvivesAZeroScale) {
  Node& parent = Node::Create("p");
  Node& child = Node::Create("c");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalAngle(90);
  parent.SetLocalScale(2);
  child.SetPosition({10, 4, 0});
  child.SetParent(&parent);
  // The child lies (0, 4, 0) from the parent. Turned back by 90 degrees that is (4, 0, 0), and
  // halved by the scale (2, 0, 0). Its own angle becomes 0 - 90, given as 270.
  EXPECT_TRUE(IsNear(child.Position(), {10, 4, 0}) && IsNear(child.LocalPosition(), {2, 0, 0}));
  EXPECT_TRUE(IsNear(child.WorldScale(), Vec3(1)));
  EXPECT_NEAR(child.LocalAngle(), 270, 0.01);

  // With a scale of 0 no local position can give (5, 5, 0), so the old (2, 0, 0) must stay. At
  // scale 1 it leads to (10, 0, 0) + (0, 2, 0).
  parent.SetLocalScale(0);
  child.SetPosition({5, 5, 0});
  parent.SetLocalScale(1);
  EXPECT_TRUE(IsNear(child.Position(), {10, 2, 0}));
  EXPECT_THROW(parent.SetParent(&child), EngineError);
}

TEST_F(Transforms, AnUnturnedNodeGivesTheSameBitsAsTurningBackByTheIdentity) {
  Node& node = Node::Create("n");
  const float infinity = std::numeric_limits<float>::infinity();
  // Bits are compared because == takes -0 for 0 and never finds NaN equal to itself. Both can turn
  // up here: an infinity times a zero of the quaternion is NaN.
  const auto bits = [](Vec3 v) {
    return std::array{std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                      std::bit_cast<std::uint32_t>(v.z)};
  };
  for (const Vec3& world : {Vec3(3, -2, 0.5f), Vec3(-0.0f, 0, 7), Vec3(infinity, 1, -0.0f), Vec3(0, -infinity, 2)}) {
    const Vec3 turned = glm::conjugate(Quat(1, 0, 0, 0)) * world;
    EXPECT_EQ(bits(node.ToLocal(world)), bits(turned)) << world.x << " " << world.y << " " << world.z;
  }
}

TEST_F(Transforms, AnchorsFollowTheParentsRectangle) {
  Scene& scene = LoadSceneText(R"({"nodes": [{"name": "Panel", "size": [400, 200], "children": [
    {"name": "Bar", "anchors": [0, 1, 1, 1], "pivot": [0.5, 1], "size": [-20, 30], "position": [0, -5]}]}]})");
  Node& bar = *scene.Find("Panel/Bar");
  // The anchors span the panel's width along its top edge, so the size adds to that span: 400 - 20
  // = 380 wide and 0 + 30 high. The anchor point is at y = 100, and 5 below it is 95.
  EXPECT_EQ(bar.Size(), Vec2(380, 30));
  EXPECT_EQ(bar.Position(), Vec3(0, 95, 0));
  bar.Parent()->SetSize({600, 400});
  EXPECT_EQ(bar.LocalPosition(), Vec3(0, 195, 0));
  EXPECT_EQ(bar.Size(), Vec2(580, 30));
  EXPECT_EQ(bar.Position(), Vec3(0, 195, 0));
  bar.SetLocalPosition({0, 0, 0});
  // The top edge is now at 200, so a local y of 0 lies 200 below the anchor.
  EXPECT_EQ(bar.AnchoredPosition(), Vec2(0, -200));
}

}  // namespace
}  // namespace ember
