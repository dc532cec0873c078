/*
 * Loads small scenes from JSON, draws a picture through a recording renderer and checks which
 * nodes were drawn and in what order. Probes append their node's name to a run-local list while
 * the frame is painted, and the fixture takes that list after each picture, so a test can change
 * the scene and draw again. Most order tests also compare the list with a sort by `DrawOrder::Of`.
 * The last test asks hit shapes instead of probes, and expects the frontmost shape first.
 */
#include "engine/graphics/draw_order.h"

#include <algorithm>

#include "engine/core/run_local.h"
#include "engine/graphics/frame.h"
#include "engine/graphics/hit_shape.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/graphics/painter.h"
#include "engine/scene/scene_fields.h"
#include "support/engine_test.h"
#include "support/recording_renderer.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using Names = std::vector<std::string>;

/// Notes its node's name when it is drawn.
class Probe final : public Drawable {
 public:
  bool isOverlay = false;
  bool fails = false;

  void Draw(Painter& painter) const override {
    if (fails) {
      // Thrown with the clip still pushed, so the drawing has to undo it: otherwise probes drawn
      // later could be clipped away and would not note their names.
      painter.PushClip({});
      throw EngineError("out of paint");
    }
    // The name is noted only if the unit square around the node's origin can be seen, so camera,
    // clip and mask all decide whether a probe counts as drawn.
    if (painter.IsVisible(Rect::Around({0, 0}, {1, 1}))) Service<Names>().push_back(GetNode().name);
  }
  // Without a stage of its own a probe goes by its ancestors: a plain child of an overlay is drawn
  // with the overlay.
  std::optional<Stage> OwnStage() const override { return isOverlay ? std::optional(Stage{true}) : std::nullopt; }
  void Describe(Fields& fields) override {
    Drawable::Describe(fields);
    fields("isOverlay", isOverlay);
    fields("fails", fails);
  }
};

/// Has no say in what is drawn.
class Idle final : public Behaviour {};

class DrawOrderTest : public EngineTest {
 protected:
  // The scene text names "Probe", so the type must be registered before `Load` runs. `Idle` is
  // only added from code and needs no entry.
  DrawOrderTest() { Service<TypeRegistry>().Add<Probe>(); }

  Scene& Load(std::string_view nodes) {
    // This camera hides the layer "Upper": a node there is drawn only if the test adds a second
    // camera that shows it.
    return LoadSceneText(fmt::format(R"({{"nodes": [
      {{"name": "Camera", "behaviours": {{"OrthoCamera": {{"hiddenLayers": ["Upper"]}}}}}}, {}]}})",
                                     nodes));
  }

  Names Drawn() {
    DrawFrame(renderer);
    // Taking the list leaves an empty one behind, so names from one picture cannot leak into the
    // next.
    return std::exchange(Service<Names>(), {});
  }

  /// Drawing and hit testing work the order out in different ways, and must agree.
  void ExpectOrder(const Names& expected) {
    // Both checks use the same names, so this suits only scenes in which each probe that `FindAll`
    // returns is also drawn. Tests with failing or hidden probes call `Drawn` alone.
    EXPECT_EQ(Drawn(), expected);
    std::vector<Probe*> probes = Scenes().FindAll<Probe>();
    // A stable sort leaves equal keys as they stand. Reversed first, probes that `DrawOrder`
    // failed to tell apart would come out backwards instead of passing by luck.
    std::ranges::reverse(probes);
    std::ranges::stable_sort(probes, {}, [](const Probe* probe) { return DrawOrder::Of(*probe); });
    Names sorted;
    for (const Probe* probe : probes) sorted.push_back(probe->GetNode().name);
    EXPECT_EQ(sorted, expected);
  }

  RecordingRenderer renderer;
};

TEST_F(DrawOrderTest, GoesByCameraLayerOrderDistanceAndTree) {
  Load(R"(
    {"name": "overlay", "behaviours": {"Probe": {"isOverlay": true, "sortingLayer": "Background"}},
     "children": [{"name": "in overlay", "behaviours": {"Probe": {}}}]},
    {"name": "Second", "behaviours": {"OrthoCamera": {"depth": 1, "clears": false, "layers": ["Upper"]}}},
    {"name": "upper", "layer": "Upper", "behaviours": {"Probe": {"sortingLayer": "Background"}}},
    {"name": "layer", "behaviours": {"Probe": {"sortingLayer": "Chips", "sortingOrder": -9}}},
    {"name": "order", "position": [0, 0, 5], "behaviours": {"Probe": {"sortingOrder": 1}}},
    {"name": "near", "position": [0, 0, -1], "behaviours": {"Probe": {}}},
    {"name": "parent", "behaviours": {"Probe": {}}, "children": [{"name": "child", "behaviours": {"Probe": {}}}]},
    {"name": "sibling", "behaviours": {"Probe": {}}})");
  // "parent", "child" and "sibling" tie on all but the tree. "near" at z -1 covers them, order 1
  // beats the distance of z 5, and the layer "Chips" beats its order of -9. "upper" is on the
  // "Background" layer, yet follows them all because its camera has depth 1; the overlays come
  // after both cameras.
  ExpectOrder({"parent", "child", "sibling", "near", "order", "layer", "upper", "overlay", "in overlay"});
}

TEST_F(DrawOrderTest, GroupTakesOnePlaceWhileItIsEnabled) {
  Scene& scene = Load(R"(
    {"name": "front", "behaviours": {"Probe": {"sortingOrder": 2}}},
    {"name": "Group", "behaviours": {"SortingGroup": {"sortingOrder": 1}}, "children": [
      {"name": "high", "behaviours": {"Probe": {"sortingLayer": "UI"}}},
      {"name": "inner", "behaviours": {"SortingGroup": {}, "Probe": {"sortingLayer": "Top"}}},
      {"name": "low", "behaviours": {"Probe": {"sortingOrder": -5}}}]},
    {"name": "back", "behaviours": {"Probe": {}}})");
  // The group stands at order 1, between "back" at 0 and "front" at 2. The "UI" and "Top" layers
  // inside lift nothing out of it, and "Top" does not even lift "inner" above "high", being inside
  // a group of its own.
  ExpectOrder({"back", "low", "inner", "high", "front"});

  scene.Find("Group")->Require<SortingGroup>().SetEnabled(false);
  // Now the members compete one by one: -5, then "inner" and "back" tied at 0 in tree order, then
  // 2, then the "UI" layer.
  ExpectOrder({"low", "inner", "back", "front", "high"});
}

TEST_F(DrawOrderTest, OrdersCountWithinAnIsometricObjectAndLayersAcrossThem) {
  Load(R"(
    {"name": "bird", "behaviours": {"Probe": {"sortingOrder": 1}}},
    {"name": "figure", "behaviours": {"IsoObject": {}, "Probe": {"sortingOrder": -3}},
     "children": [{"name": "shadow", "behaviours": {"Probe": {"sortingLayer": "Shadows"}}}]},
    {"name": "roof", "behaviours": {"IsoObject": {"position": [1, 0, 0]}, "Probe": {"sortingOrder": 9}},
     "children": [{"name": "wall", "behaviours": {"Probe": {}}}]},
    {"name": "lawn", "behaviours": {"Probe": {}}})");
  // The 9 of "roof" lifts it over "wall" only, not over "bird" at 1, and the -3 of "figure" does
  // not sink it below "lawn" at 0. The layer of "shadow" does count outside its object, so it
  // comes first of all.
  ExpectOrder({"shadow", "lawn", "wall", "roof", "figure", "bird"});
}

// Each picture starts from the order that the last one found, and must still come to a stable sort's: with ties, with
// a member moved far, with the whole order turned round, and with a member gone.
TEST_F(DrawOrderTest, FollowsChangingOrdersFromPictureToPicture) {
  constexpr int kCount = 24;
  std::string nodes;
  for (int index = 0; index < kCount; ++index) {
    // Orders 0, 1 and 2 in turn give three ties of eight probes each.
    nodes += fmt::format(R"({}{{"name": "p{}", "behaviours": {{"Probe": {{"sortingOrder": {}}}}}}})",
                         index == 0 ? "" : ", ", index, index % 3);
  }
  Scene& scene = Load(nodes);
  const auto probe = [&](int index) -> Probe& { return scene.Find(fmt::format("p{}", index))->Require<Probe>(); };
  const auto expectStableOrder = [&] {
    std::vector<int> shown;
    for (int index = 0; index < kCount; ++index) {
      if (scene.Find(fmt::format("p{}", index))->IsActive()) shown.push_back(index);
    }
    // `shown` is in tree order, so the stable sort settles ties by the tree, as the drawing must.
    std::ranges::stable_sort(shown, {}, [&](int index) { return probe(index).sortingOrder; });
    Names expected;
    for (const int index : shown) expected.push_back(fmt::format("p{}", index));
    ExpectOrder(expected);
  };

  expectStableOrder();
  // The others hold 0 to 2, so "p0" goes from the very first place to the very last.
  probe(0).sortingOrder = 5;
  expectStableOrder();
  // Orders run from 24 for "p0" down to 1 for "p23", without ties.
  for (int index = 0; index < kCount; ++index) probe(index).sortingOrder = kCount - index;
  expectStableOrder();
  // New orders and a missing member reach the same picture: the 11 even probes left come first,
  // then the 12 odd ones.
  for (int index = 0; index < kCount; ++index) probe(index).sortingOrder = index % 2;
  scene.Find("p4")->SetActive(false);
  expectStableOrder();
}

TEST_F(DrawOrderTest, LeavesOutWhatIsOffOrFailsAndDrawsTheRest) {
  Load(R"(
    {"name": "inactive", "active": false, "behaviours": {"Probe": {}}},
    {"name": "disabled", "behaviours": {"Probe": {"enabled": false}}},
    {"name": "unseen", "layer": "Upper", "behaviours": {"Probe": {}}},
    {"name": "maskless", "behaviours": {"Probe": {"masking": "VisibleInsideMask"}}},
    {"name": "failing", "behaviours": {"Probe": {"fails": true}}},
    {"name": "shown", "behaviours": {"Probe": {"masking": "VisibleOutsideMask"}}})");
  // "unseen" is on the layer the camera hides, and "maskless" shows only inside a mask, of which
  // there is none. "failing" comes before "shown" in the tree, so its clip and its exception are
  // both behind when "shown" is drawn.
  EXPECT_THAT(Drawn(), ElementsAre("shown"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("out of paint")));
}

// Drawing passes over nodes without picture parts and stops at a node's last one: both must follow parts added and
// destroyed among other behaviours, and a part that is not running must not hide one after it.
TEST_F(DrawOrderTest, FollowsPicturePartsThatComeAndGoAmongOtherBehaviours) {
  Scene& scene = Load(R"(
    {"name": "later", "position": [0, 0, 2]},
    {"name": "mixed", "position": [0, 0, 1], "behaviours": {"Probe": {"enabled": false}}})");
  Node& later = *scene.Find("later");
  Node& mixed = *scene.Find("mixed");
  later.Add<Idle>();
  mixed.Add<Idle>();
  // "mixed" now holds a disabled probe, an idle behaviour and this running probe, so the search
  // must go past the first two.
  Probe& shown = mixed.Add<Probe>();
  EXPECT_THAT(Drawn(), ElementsAre("mixed"));

  Probe& added = later.Add<Probe>();
  later.Add<Idle>();
  // "later" lies farther away, at z 2 against 1, and is drawn first.
  EXPECT_THAT(Drawn(), ElementsAre("later", "mixed"));

  mixed.Remove(shown);
  later.Remove(*later.Get<Idle>());
  Tick();
  EXPECT_THAT(Drawn(), ElementsAre("later"));
  // A disabled part still counts: only the probe that was loaded as disabled is left here.
  EXPECT_EQ(mixed.PicturePartCount(), 1);
  EXPECT_EQ(later.PicturePartCount(), 1);

  later.Remove(added);
  // With `shown` gone, `Require` finds the probe that was disabled from the start.
  mixed.Require<Probe>().SetEnabled(true);
  Tick();
  EXPECT_THAT(Drawn(), ElementsAre("mixed"));
  EXPECT_EQ(later.PicturePartCount(), 0);
}

// The drawing goes straight to the parts among a node's first behaviours, and looks through the rest only beyond them:
// a part that moves into the first ones as others go must be found either way.
TEST_F(DrawOrderTest, FindsPicturePartsBeyondTheFirstBehavioursAndAsTheyMoveIn) {
  Scene& scene = Load(R"({"name": "crowded"})");
  Node& crowded = *scene.Find("crowded");
  std::vector<Idle*> idles;
  for (std::size_t slot = 0; slot < Node::kPartSlots; ++slot) idles.push_back(&crowded.Add<Idle>());
  crowded.Add<Probe>();
  // Bit n stands for behaviour n. The idle ones fill all the slots, so the probe just past them
  // has no bit.
  EXPECT_EQ(crowded.PicturePartSlots(), 0u);
  EXPECT_THAT(Drawn(), ElementsAre("crowded"));

  crowded.Remove(*idles[0]);
  Tick();
  // One behaviour fewer moves the probe into the last slot: with 8 slots, bit 7.
  EXPECT_EQ(crowded.PicturePartSlots(), 1u << (Node::kPartSlots - 1));
  EXPECT_THAT(Drawn(), ElementsAre("crowded"));

  crowded.Remove(*idles[5]);
  crowded.Add<Probe>().SetEnabled(false);
  Tick();
  // The first probe moves down one more and the new one takes the last slot: with 8 slots, bits 6
  // and 7. The disabled probe has its bit too, but is not drawn.
  EXPECT_EQ(crowded.PicturePartSlots(), 3u << (Node::kPartSlots - 2));
  EXPECT_THAT(Drawn(), ElementsAre("crowded"));
}

TEST_F(DrawOrderTest, PickingFindsShapesFrontFirst) {
  Scene& scene = Load(R"(
    {"name": "disc", "position": [1, 0, 0], "behaviours": {"HitCircle": {"radius": 1}},
     "children": [{"name": "Art", "behaviours": {"Probe": {"sortingOrder": 1}}}]},
    {"name": "bar", "layer": "Slots", "rotation": 90, "scale": 2,
     "behaviours": {"HitBox": {"size": [2, 1], "offset": [1, 0]}}},
    {"name": "corner", "position": [10, 0, 0],
     "behaviours": {"HitPolygon": {"points": [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]]}}},
    {"name": "squashed", "scale": 0, "behaviours": {"HitBox": {}}})");
  const auto picked = [](Vec2 point, std::string_view layer = {}) {
    Names names;
    for (const HitShape* shape : PickAll(point, layer)) names.push_back(shape->GetNode().name);
    return names;
  };

  // Scaled and turned, "bar" covers x -1 to 1 and y 0 to 4. The disc precedes it in the tree but
  // is picked in front, through the order 1 of its child's probe. {1.9, 0.9} is 1.27 from the
  // disc's centre, outside its radius of 1, and {11.5, 1.5} falls in the notch of "corner".
  // "squashed" has no area and is never hit.
  const std::pair<Vec2, Names> cases[] = {
      {{0.5f, 0.5f}, {"disc", "bar"}}, {{0, 3.9f}, {"bar"}}, {{0, -0.5f}, {}}, {{1.9f, 0.9f}, {}},
      {{10.5f, 1.5f}, {"corner"}},     {{11.5f, 1.5f}, {}},  {{9, 0.5f}, {}}};
  for (const auto& [point, names] : cases) EXPECT_EQ(picked(point), names) << point.x << ", " << point.y;

  EXPECT_THAT(picked({0.5f, 0.5f}, "Slots"), ElementsAre("bar"));
  scene.Find("disc")->SetActive(false);
  // Only the disc reaches this point, as "bar" ends at x 1, so nothing is left once the disc is
  // inactive.
  EXPECT_EQ(Pick({1.5f, 0}), nullptr);
}

}  // namespace
}  // namespace ember
