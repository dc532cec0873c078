/*
 * Checks which node a finger at a given screen point reaches, and how canvases fit the screen. The
 * search runs from front to back through overlay canvases, then camera canvases, then the world,
 * and the cases compare the name of the node it ends on. Many of them change the tree and ask
 * again at once. The later cases cover what the search rests on: the scale of a canvas, whether it
 * fits itself to the screen, and which canvas is outermost for a node.
 */
#include "engine/widgets/hit_test.h"

#include "canvas_fixture.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/widget.h"

namespace ember {
namespace {

class HitTesting : public CanvasFixture {
 protected:
  // Gives an empty string where nothing is hit, so a miss can be compared like any name.
  static std::string Hit(Vec2 point = kMiddle) {
    const Node* node = PointerTargetAt(point);
    return node ? node->name : "";
  }
};

TEST_F(HitTesting, FindsTheFrontmostThatCatchesFingers) {
  // "Front" covers the middle from 910 to 1110, while its parent "Group" covers only 1005 to 1015.
  // A clip on the group therefore cuts "Front" off at the middle. "Label" comes last and so lies
  // in front, but its text does not catch fingers. A group at alpha 0 still does, and a sorting
  // order alone lifts nothing.
  const std::pair<std::function<void()>, std::string_view> cases[] = {
      {[] {}, "Front"},
      {[&] { At("Back").SetAsLastSibling(); }, "Back"},
      {[&] { At("Group/Front").SetActive(false); }, "Back"},
      {[&] { At("Group").SetLocalScale(0); }, "Back"},
      {[&] { The<UiImage>("Group/Front").raycastTarget = false; }, "Back"},
      {[&] { The<UiImage>("Group/Front").SetEnabled(false); }, "Back"},
      {[&] { The<CanvasGroup>("Group").alpha = 0; }, "Front"},
      {[&] { The<CanvasGroup>("Group").blocksPointer = false; }, "Back"},
      {[&] { At("Group").Add<UiClip>(); }, "Back"},
      {[&] { At("Back").Add<Canvas>().sortingOrder = 5; }, "Front"},
      {[&] {
         Canvas& lifted = At("Back").Add<Canvas>();
         lifted.overridesSorting = true;
         lifted.sortingOrder = 5;
       },
       "Back"},
      {[&] {
         // A canvas that overrides sorting also leaves the clips above it, so "Front" can be hit
         // where the group would cut it off.
         At("Group").Add<UiClip>();
         At("Group/Front").Add<Canvas>().overridesSorting = true;
       },
       "Front"},
      {[&] {
         // It does not leave the group, though: what the group says about fingers still holds for
         // a lifted canvas.
         The<CanvasGroup>("Group").blocksPointer = false;
         At("Group/Front").Add<Canvas>().overridesSorting = true;
       },
       "Back"},
  };
  for (const auto& test : cases) {
    Show(R"({"name": "Back", "size": [200, 200], "behaviours": {"UiImage": {}}},
            {"name": "Group", "size": [10, 10], "position": [50, 0], "behaviours": {"CanvasGroup": {}}, "children": [
              {"name": "Front", "size": [200, 200], "behaviours": {"UiImage": {}}},
              {"name": "Label", "size": [200, 200], "behaviours": {"UiText": {"text": "Hi"}}}]})");
    // No tick comes between the change and the question, so the answer must follow from the tree
    // as it stands.
    test.first();
    EXPECT_EQ(Hit(), test.second) << "case " << &test - cases;
  }
}

TEST_F(HitTesting, ANestedNodeIsHitExactlyWhereItsRectangleCoversThePoint) {
  // Turned, scaled and set at other depths on the way down, with a tilt that mixes depth into the plane.
  Show(R"({"name": "Turned", "position": [40, -20, 3], "size": [400, 300], "children": [
            {"name": "Shrunk", "position": [-30, 10, -7], "size": [300, 200], "children": [
              {"name": "Leaf", "position": [15, 5, 2], "size": [120, 80], "behaviours": {"UiImage": {}}}]}]})");
  At("Turned").SetLocalAngle(35);
  At("Turned/Shrunk").SetLocalScale({0.6f, 1.3f, 1});
  At("Turned/Shrunk").SetLocalRotation(FromEuler({0, 20, -50}));
  Tick();

  const Node& leaf = At("Turned/Shrunk/Leaf");
  // `At` looks below "UI" by itself; the canvas node has to be named as a root.
  const Canvas& canvas = At("../UI").Require<Canvas>();
  int hits = 0;
  for (float x = 800; x <= 1120; x += 4) {
    for (float y = 380; y <= 700; y += 4) {
      // `Covers` works in world space, so the screen point is first brought there through the
      // canvas. It serves as the yardstick for the whole search at 81 by 81 points.
      const bool covers = Covers(leaf, canvas.ScreenToWorld({x, y}));
      hits += covers;
      EXPECT_EQ(Hit({x, y}), covers ? "Leaf" : "") << x << ", " << y;
    }
  }
  // Without this, a leaf that covers none of the points would pass, as both sides would agree on
  // nothing.
  EXPECT_GT(hits, 100);
}

TEST_F(HitTesting, GoesThroughOverlayThenCameraCanvasThenWorld) {
  Show(R"({"name": "Badge", "size": [20, 20], "behaviours": {"UiImage": {}}})",
       R"({"name": "Hud", "behaviours": {"Canvas": {"mode": "Camera", "sortingOrder": 99}}, "children": [
            {"name": "Panel", "size": [100, 100], "behaviours": {"UiImage": {}}}]},
          {"name": "House", "position": [30, 0], "behaviours": {"HitBox": {"size": [4, 4]}}},
          {"name": "Camera", "tag": "MainCamera", "position": [30, 0, -10], "behaviours": {"OrthoCamera": {}}})");
  // The badge reaches 10 from the middle and the panel 50, so the points at 0, 45 and 55 each
  // leave one layer less in the way. The order 99 of the camera canvas does not bring it before
  // the overlay.
  EXPECT_EQ(Hit(), "Badge");
  EXPECT_EQ(Hit(kMiddle + 45.0f), "Panel");
  EXPECT_EQ(Hit(kMiddle + 55.0f), "House");
  EXPECT_FALSE(IsOverInterface(kMiddle + 55.0f));

  // The camera canvas moves along with its camera, so the panel stays put on the screen, while the
  // house remains in the world and drops out from under the finger.
  At("../Camera").SetPosition({-7, 3, -10});
  Tick();
  EXPECT_EQ(Hit(kMiddle + 45.0f), "Panel");
  EXPECT_EQ(Hit(kMiddle + 55.0f), "");
}

TEST_F(HitTesting, TheReferenceAreaFitsEveryScreen) {
  Show(R"({"name": "Reference", "size": [1920, 1080]},
          {"name": "Corner", "anchors": [1, 1], "pivot": [1, 1], "size": [150, 150], "behaviours": {"UiImage": {}}})");
  platform.display.size = {1024, 768};
  Tick();
  // The smaller of the two ratios sets the scale: 1024 / 1920 makes the area 576 high, which
  // leaves 96 above and below. The corner piece shrinks to 80 but keeps to the corner of the
  // screen, not of the area.
  EXPECT_THAT(ScreenRectOf(At("Reference")), IsRect(0, 96, 1024, 672));
  EXPECT_THAT(ScreenRectOf(At("Corner")), IsRect(944, 688, 1024, 768));

  platform.display.size = {2560, 1080};
  Tick();
  // Here the height decides, at scale 1, and 320 are left over on either side.
  EXPECT_THAT(ScreenRectOf(At("Reference")), IsRect(320, 0, 2240, 1080));
  EXPECT_EQ(Hit({2550, 1070}), "Corner");
}

TEST_F(HitTesting, ACanvasFitsTheScreenOnlyWhileNoCanvasHoldsIt) {
  Show(R"({"name": "Inner", "size": [300, 300]})",
       R"({"name": "Holder", "children": [
            {"name": "Loose", "behaviours": {"Canvas": {}}}]})");
  Node& loose = At("../Holder/Loose");
  // Spoils the size and lets a tick pass: only a canvas that fits itself to the screen gets 1920
  // by 1080 back.
  const auto isFitted = [&] {
    loose.SetSize({10, 10});
    Tick();
    return loose.Size() == Vec2(1920, 1080);
  };
  EXPECT_TRUE(isFitted());

  // With a canvas above it, "Loose" becomes a nested one and keeps whatever size it is given.
  // Taking that canvas away, or moving "Loose" out to the root, makes it fit the screen again.
  Canvas& holding = At("../Holder").Add<Canvas>();
  EXPECT_FALSE(isFitted());
  At("../Holder").Remove(holding);
  Tick();
  EXPECT_TRUE(isFitted());

  loose.SetParent(&At("Inner"));
  EXPECT_FALSE(isFitted());
  loose.SetParent(nullptr);
  EXPECT_TRUE(isFitted());

  // One that stops is left alone by the layout phase until it runs again.
  Canvas& own = loose.Require<Canvas>();
  own.SetEnabled(false);
  EXPECT_FALSE(isFitted());
  own.SetEnabled(true);
  EXPECT_TRUE(isFitted());
}

TEST_F(HitTesting, ARememberedOutermostCanvasFollowsMovesAndNewCanvases) {
  Show(R"({"name": "Counter"})", R"({"name": "Holder", "children": [{"name": "Loose"}]})");
  const Canvas& ui = At("../UI").Require<Canvas>();
  Node& counter = At("Counter");
  Node& loose = At("../Holder/Loose");
  // One memo serves the whole case, so each later question could be answered with a stale entry.
  CanvasRootMemo roots;
  EXPECT_EQ(roots.RootOf(counter), &ui);
  EXPECT_EQ(roots.RootOf(loose), nullptr);

  // The memo has already answered null for "Loose"; a canvas added to its parent must overturn
  // that, with no tick in between.
  const Canvas& holding = At("../Holder").Add<Canvas>();
  EXPECT_EQ(roots.RootOf(loose), &holding);
  // The move puts "Loose" below "UI", although neither node has a canvas of its own.
  loose.SetParent(&counter);
  EXPECT_EQ(roots.RootOf(loose), &ui);
}

}  // namespace
}  // namespace ember
