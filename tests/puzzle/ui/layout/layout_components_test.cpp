/*
 * Checks the components that fit the board to the screen, decorate it and tie the back key to a
 * button. Each test loads a small scene from text, lets it tick so that the behaviours take
 * effect, and reads the nodes. Random looks are checked together with the number of draws they
 * take, because one draw too many would shift the results of whatever draws next.
 */
#include <gtest/gtest.h>

#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/widgets/controls/ui_button.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/ui/controls/android_back_button.h"
#include "puzzle/ui/layout/field_scaler.h"
#include "puzzle/ui/layout/linear_animatior.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

class PuzzleLayout : public GameTest {};

// `factors` holds the expected multipliers for the board's own scale and position, across and up.
struct ScalerCase {
  const char* note;
  Vec2 reference;
  bool limited;
  bool saveAspect;
  Vec2 factors;
};

// The headless screen is 16:9, so the reference size decides the shares: the canvas fits the reference and grows the
// other way.
TEST_F(PuzzleLayout, TheBoardScalesWithTheScreensShareOfTheReference) {
  // With a reference of 960 by 1080 the canvas keeps the height and grows to 1920 wide, a share of
  // 2 across and 1 up. Keeping the aspect applies the 2 to both sides, and the limit holds it at
  // 1.
  const ScalerCase cases[] = {
      {"at the reference", {1920, 1080}, true, true, {1, 1}},
      {"twice as wide, limited", {960, 1080}, true, true, {1, 1}},
      {"twice as wide, free", {960, 1080}, false, true, {2, 2}},
      {"twice as wide, free, by both sides", {960, 1080}, false, false, {2, 1}},
      {"narrower than its height share", {1920, 864}, true, true, {0.75f, 0.75f}},
  };
  for (const ScalerCase& c : cases) {
    Scene& scene = LoadSceneText(fmt::format(
        R"({{"nodes": [{{"name": "UI", "behaviours": {{"Canvas": {{"referenceSize": [{}, {}]}}}}}},
           {{"name": "Board", "position": [2, 3], "scale": 0.5,
             "behaviours": {{"FieldScaler": {{"UIRoot": "/UI", "LimitedScale": {}, "SaveAspect": {}}}}}}}]}})",
        c.reference.x, c.reference.y, c.limited, c.saveAspect));
    Tick();
    const Node& board = *scene.Find("Board");
    // The z scale follows the vertical factor, and the z position becomes 1 although the scene
    // gives none. For factors of 2 and 1, the scale of 0.5 becomes (1, 0.5, 0.5) and the position
    // (2, 3) becomes (4, 3, 1).
    EXPECT_EQ(board.LocalScale(), Vec3(0.5f * c.factors.x, 0.5f * c.factors.y, 0.5f * c.factors.y)) << c.note;
    EXPECT_EQ(board.LocalPosition(), Vec3(2 * c.factors.x, 3 * c.factors.y, 1)) << c.note;
  }
}

TEST_F(PuzzleLayout, ADecorationSwingsAboutWhereItWasPut) {
  Scene& scene = LoadSceneText(R"({"nodes": [
      {"name": "Still", "position": [1, 2], "behaviours": {"LinearAnimatior": {"localTime": true}}},
      {"name": "Bob", "position": [1, 2], "behaviours": {"SpriteRenderer": {"color": "#ffffff80"},
       "LinearAnimatior": {"localTime": true, "posY": true, "posYampl": 0.5, "posYfreq": 3.14159265,
                           "alpha": true, "alphaAmpl": 0.25, "alphaFreq": 3.14159265}}}]})");
  // At a frequency of pi radians a second, half a second is a quarter of a swing, where the sine
  // is 1. Both values then stand a full amplitude above their start: y at 2 + 0.5, and alpha at
  // about 0.5 + 0.25.
  Wait(0.5);
  const Node& still = *scene.Find("Still");
  EXPECT_EQ(still.LocalPosition(), Vec3(1, 2, 0));
  // No axis is switched on, so the node stays put, yet its clock still runs.
  EXPECT_NEAR(still.Require<LinearAnimatior>().time, 0.5, 0.02);

  const Node& bob = *scene.Find("Bob");
  EXPECT_EQ(bob.LocalPosition().x, 1);
  EXPECT_NEAR(bob.LocalPosition().y, 2.5, 0.01);
  EXPECT_NEAR(bob.Require<SpriteRenderer>().color.a, 0.5 + 0.25, 0.01);
}

// The draws belong to the replayed sequence, so a range that cannot vary must not take one.
TEST_F(PuzzleLayout, DecorationsDrawTheirLooksFromTheSeededGeneratorOnlyWhereARangeVaries) {
  // Seeds the generator and starts counting before the scene loads, so that draws made on loading
  // or on the first tick are counted too and a second call repeats the same sequence.
  const auto load = [this](int& draws) {
    M3Random::Init(11);
    Lifetime listening;
    M3Random::ValueGenerated->Add(&listening, [&draws](double) { ++draws; });
    Scene& scene = LoadSceneText(R"({"nodes": [
        {"name": "Fixed", "scale": 2, "behaviours": {"RandomTransform": {"rotationZ": [5, 5], "scale": [3, 3]}}},
        {"name": "Turned", "rotation": 30, "scale": 2,
         "behaviours": {"RandomTransform": {"rotationZ": [10, 20], "scaleY": [0.5, 0.75], "scale": [2, 2]}}},
        {"name": "Shell", "behaviours": {"SpriteRenderer": {"sprite": "chips/purple"},
         "SetRandomSprite": {"Sprites": ["chips/yellow", "chips/orange"]}}}]})");
    Tick();
    return &scene;
  };
  int draws = 0;
  const Scene& scene = *load(draws);
  EXPECT_EQ(draws, 3) << "the turn, the y scale and the picture";

  const Node& fixed = *scene.Find("Fixed");
  // Equal ends leave the node as it is and are not applied as a value: the scale stays 2 and not
  // 3, the angle 0 and not 5.
  EXPECT_EQ(fixed.LocalScale(), Vec3(2));
  EXPECT_NEAR(fixed.LocalAngle(), 0, 1e-4);
  const Node& turned = *scene.Find("Turned");
  // The drawn turn of 10 to 20 degrees is added to the node's own 30.
  EXPECT_GE(turned.LocalAngle(), 40 - 1e-3);
  EXPECT_LE(turned.LocalAngle(), 50 + 1e-3);
  EXPECT_EQ(turned.LocalScale().x, 2);
  // The drawn y scale replaces the node's own 2. Multiplied by it, the result would lie between 1
  // and 1.5.
  EXPECT_GE(turned.LocalScale().y, 0.5f);
  EXPECT_LE(turned.LocalScale().y, 0.75f);
  const std::string picture(scene.Find("Shell")->Require<SpriteRenderer>().sprite.Name());
  EXPECT_TRUE(picture == "chips/yellow" || picture == "chips/orange") << picture;

  // The angle is copied before the second load, so the comparison does not need the first scene's
  // nodes to be still there.
  const float angle = turned.LocalAngle();
  int again = 0;
  EXPECT_EQ(load(again)->Find("Turned")->LocalAngle(), angle) << "the same seed, the same look";
}

TEST_F(PuzzleLayout, TheBackKeyPressesTheButton) {
  Scene& scene = LoadSceneText(R"({"nodes": [{"name": "UI", "behaviours": {"Canvas": {}}, "children": [
      {"name": "Pause", "size": [100, 100], "behaviours": {"UiImage": {}, "UiButton": {}, "AndroidBackButton": {}}}]}]})");
  int clicks = 0;
  Lifetime listening;
  // Listens to the button itself, so the back key has to arrive as an ordinary click.
  scene.Find("UI/Pause")->Require<UiButton>().clicked.Add(&listening, [&] { ++clicks; });
  Tick();
  Press(InputKey::Back);
  Tick();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ember
