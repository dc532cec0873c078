/*
 * Steers the town's camera with simulated fingers and with direct requests, and reads back its
 * place and its size. A drag pans and leaves a speed that glides out, a pinch changes only the
 * size, and a flight ends in following a character. The camera moves in world coordinates while
 * its bounds and the characters' positions are on the ground, so the tests convert between the two
 * with the projection at the camera.
 */
#include <cmath>

#include "app/camera/dolly_with_track.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/input_context.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/iso/iso_object.h"
#include "engine/iso/iso_world.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/ui_image.h"
#include "support/game/town_test.h"
#include "ui/popups/base_popup.h"

namespace ember {
namespace {

using Kind = FingerEvent::Kind;

constexpr Vec2 kGrab{600, 400};

class TownCamera : public TownTest {
 protected:
  TownCamera() { EnterTown(); }

  static OrthoCamera& Camera() { return *contexts().input.camera().value; }
  static Vec2 Place() { return Vec2(Camera().GetNode().Position()); }
  static IsoProjection Projection() { return IsoWorld::ProjectionAt(Camera().GetNode()); }

  /// As one turn of the wheel.
  void Pinch(float spread, Vec2 centre = {0, -1000}) {
    const Vec2 left = centre - Vec2(1000, 0);
    const Vec2 right = centre + Vec2(1000, 0);
    Finger(Kind::Down, left, 0);
    Finger(Kind::Down, right, 1);
    // Only the right finger moves, so the distance grows from 2000 to 2000 plus the spread, and
    // the middle between the fingers shifts by half of it. That shift must not pan.
    Finger(Kind::Move, right + Vec2(spread, 0), 1);
    Finger(Kind::Up, right + Vec2(spread, 0), 1);
    // The finger left over from the pinch still moves by 100 before it lifts, and this must not
    // count as a drag.
    Finger(Kind::Move, left + Vec2(100, 0), 0);
    Finger(Kind::Up, left + Vec2(100, 0), 0);
  }
};

TEST_F(TownCamera, ADragKeepsTheGrabbedPointAndGlidesToRest) {
  // Taken before the finger goes down; the drag is right if this same world point is under the
  // finger after all ten moves, 100 to the right and 40 along y.
  const Vec2 grabbed = Camera().ScreenToWorld(kGrab);
  Vec2 finger = kGrab;
  Finger(Kind::Down, finger);
  for (int i = 0; i < 10; ++i) Finger(Kind::Move, finger += Vec2(10, 4));
  EXPECT_LT(glm::distance(Camera().ScreenToWorld(finger), grabbed), 1e-3f);

  const Vec2 released = Place();
  Finger(Kind::Up, finger);
  Wait(4);
  const Vec2 rested = Place();
  EXPECT_LT(rested.x, released.x - 1);
  // A second wait shows that the glide has ended and hasn't merely become slow.
  Wait(1);
  EXPECT_LT(glm::distance(Place(), rested), 1e-3f);
}

TEST_F(TownCamera, AGlideStopsAtTheBounds) {
  // The speed is set directly, 600 along the ground's x axis turned into world units, far more
  // than the area allows within the second.
  contexts().input.cameraEntity()->ReplaceMovementSpeed(Projection().ToWorld({600, 0, 0}));
  Wait(1);
  const Box& area = contexts().input.cameraArea().bounds;
  EXPECT_NEAR(Projection().ToGround(Place()).x, area.center.x + area.extents.x, 1e-3);
  EXPECT_EQ(contexts().input.cameraEntity()->movementSpeed().value, Vec2(0));
}

TEST_F(TownCamera, APinchZoomsWithinItsLimitsAndNeverPans) {
  const Vec2 place = Place();
  const float size = Camera().size;
  // A spread of 80 takes 0.4 off the size, 0.005 for each unit. By that measure 1500 would mean
  // 7.5, so the next two pinches run into the limits 3 and 6.
  Pinch(80);
  EXPECT_NEAR(Camera().size, size - 0.4f, 1e-3);
  Pinch(1500);
  EXPECT_EQ(Camera().size, 3);
  Pinch(-1500);
  EXPECT_EQ(Camera().size, 6);
  EXPECT_EQ(Place(), place);
}

TEST_F(TownCamera, ADragRightAfterAPinchPans) {
  Pinch(80);
  const Vec2 place = Place();
  Drag(kGrab, kGrab + Vec2(200, 0));
  EXPECT_LT(Place().x, place.x - 1);
}

TEST_F(TownCamera, APinchOverAPopupDoesNotZoom) {
  contexts().GetPopup("SettingWindow")->Open();
  Wait(0.5);
  const float size = Camera().size;
  Pinch(80, kGrab);
  EXPECT_EQ(Camera().size, size);
}

TEST_F(TownCamera, NeitherBlockedInputNorADragFromTheInterfacePans) {
  const Vec2 place = Place();
  InputEntity& blocker = contexts().input.CreateInputBlocker();
  Drag(kGrab, kGrab + Vec2(200, 0));
  // The blocker has to go before the second half, or the drag from the panel would be stopped by
  // it and prove nothing about the interface.
  blocker.Destroy();

  Node& panel = Node::Create("Panel", &AwaitNode("UI/Hud"));
  panel.SetSize({100, 100});
  panel.Add<UiImage>();
  const Vec2 middle = Camera().WorldToScreen(place);
  Drag(middle, middle + Vec2(400, 0));
  Wait(1);
  EXPECT_EQ(Place(), place);
}

TEST_F(TownCamera, APanWhileTimeStandsStillLeavesItFinite) {
  // With the scale at 0 no game time passes during the drag, so a speed taken as distance over
  // time would divide by zero and spread into the camera's position.
  GameTime::SetScale(0);
  Drag(kGrab, kGrab + Vec2(200, 0));
  GameTime::SetScale(1);
  Wait(1);
  EXPECT_TRUE(std::isfinite(Place().x) && std::isfinite(Place().y));
}

TEST_F(TownCamera, ANewFlightReplacesTheOldAndEndsInFollowing) {
  IsoObject& body = Node::Create("Walker").Add<IsoObject>();
  body.SetPosition({40, 20, 0});
  CharactersEntity& walker = contexts().characters.CreateEntity();
  walker.AddIsoObjectReference(body);

  contexts().MoveCameraToLocation({10, 50, 0}, 6, false, nullptr);
  Wait(0.2);
  contexts().FollowCharacter(walker, -1);
  Tick(2);
  // The second flight begins while the first is under way, and exactly one dolly may be left, or
  // two would pull at the camera.
  ASSERT_EQ(Scenes().FindAll<DollyWithTrack>(Among::All).size(), 1u);
  EXPECT_TRUE(Scenes().FindFirst<DollyWithTrack>()->IsMoving());

  Wait(2);
  // The walker moves on after the flight has begun, so the camera gets to this place only by
  // following and not by keeping its first target.
  body.SetPosition({42, 25, 0});
  Wait(3);
  EXPECT_EQ(Scenes().FindFirst<DollyWithTrack>(), nullptr);
  EXPECT_LT(glm::distance(Place(), Projection().ToWorld(body.Position())), 0.01f);
  EXPECT_NEAR(Camera().size, 4, 0.05);
}

}  // namespace

}  // namespace ember
