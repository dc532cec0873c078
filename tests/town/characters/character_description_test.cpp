/*
 * Checks the data that characters are made from: the collection of descriptions, the vectors of
 * the directions, the shipped cast with its templates and animations, and the sorting of meshes.
 * The first two need no running game and use plain tests. The cast is read with the test folders
 * taken out of the settings, and its animations are then matched against the figure in each
 * character's template. The sorting is checked on a small scene given as text.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/animation/clips/animated_property.h"
#include "engine/animation/clips/state_animator.h"
#include "engine/core/error.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/node.h"
#include "foundation/paths.h"
#include "foundation/registries/prefabs_manager.h"
#include "platform/host/locations.h"
#include "support/game/game_test.h"
#include "town/characters/character_description_collection.h"
#include "town/characters/character_view_instance.h"
#include "town/characters/characters_helper.h"
#include "town/characters/render_sorting.h"

namespace ember {
namespace {

// Emotion values are built from the id, as in "nessa" and "sad" giving "nessa_sad", so a lookup
// that went to the wrong description would show.
std::shared_ptr<CharacterDescription> Described(const std::string& id) {
  auto description = std::make_shared<CharacterDescription>();
  description->Id = id;
  description->Emotions = {{"happy", id + "_happy"}, {"sad", id + "_sad"}};
  return description;
}

TEST(CharacterDescriptions, AreFoundIgnoringCaseButKnownOnlyByTheirExactId) {
  CharacterDescriptionCollection cast;
  const auto nessa = Described("nessa");
  cast.Add(nessa);
  // A second description with the same id is dropped: the size stays 1, and the lookup below
  // returns the very pointer that was added first.
  cast.Add(Described("nessa"));
  ASSERT_EQ(cast.Values().size(), 1u);

  EXPECT_EQ(cast.ById("Nessa"), nessa);
  EXPECT_FALSE(cast.HasId("Nessa"));
  EXPECT_TRUE(cast.HasId("nessa"));
  // An unknown id gives the shared default description instead of null, so the result of ById()
  // does not tell whether a character exists. HasId() does, but it minds the case.
  EXPECT_EQ(cast.ById("marla"), CharacterDescriptionCollection::Default());
  EXPECT_EQ(CharacterDescriptionCollection::Default()->Id, CharacterDescriptionCollection::ErrorID);

  EXPECT_EQ(nessa->GetEmotion("sad"), "nessa_sad");
  EXPECT_EQ(nessa->GetEmotion("Sad"), std::nullopt);
}

TEST(CharacterDirections, AreTheGroundsDiagonalsAndAxesAndNothingElse) {
  EXPECT_EQ(CharactersHelper::GetForwardVectorForDirection(Direction::NorthWest), Vec3(0, 0, 1));
  // The vectors are not of unit length: this one is the square root of 2 long. Code that needs a
  // pure direction has to normalize it.
  EXPECT_EQ(CharactersHelper::GetForwardVectorForDirection(Direction::West), Vec3(-1, 0, 1));
  for (const int number : {7, 8}) {
    EXPECT_THROW(CharactersHelper::GetForwardVectorForDirection(static_cast<Direction>(number)), std::out_of_range);
  }
}

class ShippedCast : public GameTest {
 public:
  ShippedCast() {
    // The folders have to go before Restart(), which starts the game again with the changed
    // settings. What the tests load afterwards then comes from the remaining folders.
    for (const std::string& folder : TestResourceFolders()) std::erase(settings.resourceFolders, folder);
    Restart();
  }
};

/// The nodes whose children a prop put in the hand takes the place of.
std::vector<const Node*> GripsOf(const CharacterViewInstance& view) {
  // Bones that a figure lacks are skipped, so the list can be shorter than six or empty. It holds
  // plain pointers, which are compared by identity and are valid as long as the view's nodes are.
  std::vector<const Node*> grips;
  for (const Ref<Node>* bone : {&view.HandBone, &view.HandBoneLeft, &view.ThumbBone, &view.ThumbBoneLeft,
                                &view.MiddleFingerBone, &view.MiddleFingerBoneLeft}) {
    if (*bone) grips.push_back(bone->Get());
  }
  return grips;
}

// A cast member's animations are named by the cast's list, not by its template, so loading the template does not
// check them. And a gesture's own part, such as a glint or a lamp, must not hang below a hand: the first prop that the
// character is given would take its place, and the gesture would fail from then on.
TEST_F(ShippedCast, EachAnimationFitsTheFigureAndKeepsOutOfTheHands) {
  const AssetRef<CharacterDescriptionCollectionAsset> cast(Paths::pathToCharacterManager);
  const auto& characters = cast->CharacterDescriptionCollection.Values();
  // Guards against a list that loads almost empty, with which the loop below would pass without
  // checking much.
  ASSERT_GT(characters.size(), 5U);
  for (const auto& character : characters) {
    const PrefabObject& prefab = AssetRef<PrefabsManager>(Paths::pathToPrefabsManager)->ById(character->PrefabId);
    ASSERT_TRUE(prefab.GameObject) << character->Id << " has no template";
    const auto* view = prefab.GameObject->Get<CharacterViewInstance>();
    ASSERT_TRUE(view && view->Animator) << character->Id << "'s template has no figure to animate";
    Node& figure = view->Animator->GetNode();
    const std::vector<const Node*> grips = GripsOf(*view);
    for (const AssetRef<TimelineAsset>& animation : character->Animations) {
      ASSERT_TRUE(animation) << character->Id << " names an animation that is not there";
      try {
        // A misfit is thrown as a DataError and noted without ending the test, so one run reports
        // the misfits of the whole cast. The tracks are then skipped, because the loop below
        // dereferences the node found for each path.
        animation->CheckFit(figure);
      } catch (const DataError& error) {
        ADD_FAILURE() << character->Id << ", " << animation.Name() << ": " << error.what();
        continue;
      }
      for (const ClipTrack& track : animation->Tracks()) {
        // The climb starts at the parent, so a track may animate a hand itself but nothing below
        // it: a track on "HandR" passes, one on "HandR/Lamp" fails. It ends at the root, which has
        // no parent.
        for (const Node* node = FindAnimatedNode(figure, track.path)->Parent(); node; node = node->Parent()) {
          EXPECT_FALSE(std::ranges::find(grips, node) != grips.end())
              << character->Id << ", " << animation.Name() << ": \"" << track.name << "\" animates a part held in "
              << node->Path();
        }
      }
    }
  }
}

class RenderSortings : public GameTest {};

// The second node has a sorting but no mesh, so loading and ticking must also cope with a sorting
// that has nothing to sort.
TEST_F(RenderSortings, KeepTheirMeshOnTheirLayerAndOrder) {
  Node& root = *LoadSceneText(R"({"nodes": [
    {"name": "Lamp", "behaviours": {"MeshRenderer": {}, "RenderSorting": {"SortingLayer": "Foreground", "OrderInLayer": 3}}},
    {"name": "Bare", "behaviours": {"RenderSorting": {"OrderInLayer": 3}}}]})")
                    .Roots()[0];
  auto& mesh = root.Require<MeshRenderer>();
  EXPECT_EQ(mesh.sortingOrder, 3);
  // A value written straight to the mesh lasts until the next tick, which puts the 3 of the
  // sorting back. To change the order for good, the sorting has to be changed.
  mesh.sortingOrder = 0;
  Tick();
  EXPECT_EQ(mesh.sortingOrder, 3);
  EXPECT_EQ(mesh.sortingLayer.Name(), "Foreground");
}

}  // namespace
}  // namespace ember
