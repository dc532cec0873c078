/*
 * Moves a character by hand and checks what the view systems make of it: the animator's flags and
 * speed, the facing, the mirrored figure and the turned head. A change to the entity or its iso
 * object shows in the view only once a frame has run. Walking and facing come from comparing
 * places between frames, so a walk needs a first place before it has a direction.
 */
#include <vector>

#include "engine/animation/clips/state_animator.h"
#include "engine/iso/iso_object.h"
#include "town/characters/character_view_instance.h"
#include "town/characters/characters_test.h"

namespace ember {
namespace {

class CharacterViews : public CharactersTest {
 protected:
  StateAnimator& Animator() { return *ViewOf(*nessa).Animator; }
  IsoObject& Iso() { return *nessa->isoObjectReference().value; }
  /// One step of a walk, as the walk makes it.
  void Step(Vec3 by) {
    Iso().SetPosition(Iso().Position() + by);
    Frame();
  }
};

TEST_F(CharacterViews, TheWalkFlagComesWithTheSecondPlaceAndGoesWithTheWalk) {
  nessa->SetWalking(true);
  // A speed of 0 does not freeze the animation: the animator runs at its normal speed of 1.
  nessa->ReplaceWalkingSpeed(0);
  Step({0.1f, 0, 0});
  EXPECT_FALSE(Animator().IsFlagSet("walking"));
  Step({0.1f, 0, 0});
  EXPECT_TRUE(Animator().IsFlagSet("walking"));
  EXPECT_EQ(Animator().speed, 1);

  nessa->ReplaceWalkingSpeed(1.4f);
  Step({0.1f, 0, 0});
  EXPECT_EQ(Animator().speed, 1.4f);

  nessa->SetWalking(false);
  const Vec3 stoppedAt = nessa->position().value;
  Step({0.1f, 0, 0});
  EXPECT_FALSE(Animator().IsFlagSet("walking"));
  EXPECT_EQ(Animator().speed, 1);
  // The iso object moved on by 0.1, but the position component is no longer updated once the walk
  // is over.
  EXPECT_EQ(nessa->position().value, stoppedAt);

  nessa->SetWalking(true);
  // One step is enough this time, since the position kept from the first walk serves as the place
  // to compare with.
  Step({0.1f, 0, 0});
  EXPECT_TRUE(Animator().IsFlagSet("walking"));
}

TEST_F(CharacterViews, AWalkerFacesTheWayItGoesAndKeepsItsFacingWhileItStands) {
  nessa->SetWalking(true);
  // A step of zero length gives the walk its first place, so the next one already has a direction.
  Step({0, 0, 0});
  Step({0, 0.25f, 0});
  // The grid's y becomes the z of the facing, and the length of the step is kept.
  EXPECT_EQ(nessa->forwardVector().Rotation, Vec3(0, 0, 0.25f));
  Step({0, 0, 0});
  EXPECT_EQ(nessa->forwardVector().Rotation, Vec3(0, 0, 0.25f));

  // Up and to the left on the screen mirrors the figure; up and to the right turns it back.
  Frame();
  EXPECT_LT(ViewOf(*nessa).SyncRotationTransform->LocalScale().x, 0);
  Step({0.25f, 0, 0});
  Frame();
  EXPECT_GT(ViewOf(*nessa).SyncRotationTransform->LocalScale().x, 0);
}

TEST_F(CharacterViews, TheSitFlagFollowsSitting) {
  nessa->SetSitting(true);
  Frame();
  EXPECT_TRUE(Animator().IsFlagSet("sit"));
  nessa->SetSitting(false);
  Frame();
  EXPECT_FALSE(Animator().IsFlagSet("sit"));
}

TEST_F(CharacterViews, TheHeadTurnsToTheCameraOnlyWhenTheCharacterFacesAway) {
  Node& head = *ViewOf(*nessa).HeadBone;
  nessa->SetLookToCamera(true);
  const std::vector<std::pair<Vec3, bool>> facings = {
      {{1, 0, 1}, false}, {{1, 0, -1}, false}, {{-1, 0, -1}, true}, {{0, 0, 0}, false}};
  for (const auto& [facing, turns] : facings) {
    // Back to no rotation before each facing, so that a turn left over from the previous round is
    // not counted.
    head.SetRotation(Quat(1, 0, 0, 0));
    nessa->ReplaceForwardVector(facing);
    Frame();
    EXPECT_EQ(ToEuler(head.Rotation()).z > 1, turns) << facing.x << " " << facing.z;
  }
}

}  // namespace
}  // namespace ember
