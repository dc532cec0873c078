/*
 * Checks that one BonesTester serves two views at once, putting the same prop into nessa's left
 * middle finger and into that of a bare view.
 */
#include "town/characters/bones_tester.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "town/characters/character_view_instance.h"
#include "town/characters/characters_test.h"

namespace ember {
namespace {

class BonesTesters : public CharactersTest {};

TEST_F(BonesTesters, PutThePropInTheGripAtTheFixersOffsetOrAtNoneWithoutAFixer) {
  AddResource("templates/test/pencil.json", R"({"name": "Pencil"})");
  Node& bare = Node::Create("Bare");
  CharacterViewInstance& plain = bare.Add<CharacterViewInstance>();
  Node& finger = Node::Create("Finger", &bare);
  plain.MiddleFingerBoneLeft = &finger;

  BonesTester& tester = Node::Create("Tester").Add<BonesTester>();
  tester.propsPrefabs = {TemplateRef<>("test/pencil")};
  tester.useBone = BonesTester::Bone::MIDDLE_FINGER;
  tester.useLeftHand = true;
  tester.characterView = {&ViewOf(*nessa), &plain};
  Tick(2);

  // The prop is added behind whatever the bone already holds, so it is the last child.
  Node& held = *ViewOf(*nessa).MiddleFingerBoneLeft->Children().back();
  EXPECT_EQ(held.name, "Pencil");
  EXPECT_EQ(held.LocalPosition(), Vec3(0.1f, 0.2f, 0));
  ASSERT_EQ(finger.ChildCount(), 1);
  // This view has no fixer, so the prop keeps a zero offset and the identity rotation, written
  // with w first.
  EXPECT_EQ(finger.Children()[0]->LocalPosition(), Vec3(0));
  EXPECT_EQ(finger.Children()[0]->LocalRotation(), Quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace ember
