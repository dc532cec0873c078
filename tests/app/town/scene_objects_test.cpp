// Works on the shipped print shop, so that its data is tried too.
#include "app/town/building_description.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object_helper.h"
#include "app/town/objects/scene_object_manager.h"
#include "app/town/objects/view_instance.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/buildings_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/animation/particles/particle_emitter.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/iso/iso_object.h"
#include "foundation/roots/configurable_root.h"
#include "persistence/records/scene_state_data.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const std::string kHouse = "typography_house";
/// The locations beside the print shop whose buildings the shipped list describes.
constexpr const char* kOtherLocations[] = {"bridge", "marla", "dorrin", "lighthouse", "ship", "ruins"};

// Loads the print shop's scene with an empty scene state and makes building entities for its
// objects. The order counts: the configuration is injected before the scene comes in, and the
// player data has its state and its active scene before the buildings are filled in.
class TownObjects : public GameTest {
 public:
  TownObjects() {
    InjectConfiguration();
    scene = &LoadScene("typography", LoadMode::Additive);
    // The scene's root comes in inactive and is switched on by hand, as a location's is when it is
    // shown.
    EXPECT_FALSE(scene->Roots()[0]->IsActive());
    scene->Roots()[0]->SetActive(true);
    contexts().playerData.ReplaceSceneStateData(std::make_shared<SceneStateData>());
    contexts().playerData.ReplaceActiveScene("typography");
    SceneObjectHelper::FillBuildingContexts(contexts(), Objects());
  }

  // Index 0 is the print shop, the only scene that the constructor loads.
  static ISceneObjectManager& Objects() { return *contexts().SceneObjectManager.Managers().at(0); }
  static ObjectView& ViewOf(const std::string& id) { return *contexts().SceneObjectManager.ById(id)->View; }
  static BuildingsEntity& House() { return *contexts().buildings.GetEntityWithId(kHouse); }

  // Makes the popup's entity on the first call only; later calls find the same one by its name, so
  // a reference set on it stays.
  static GameUIEntity& Panel() {
    const std::string name = "ChoseBuildingPopup";
    if (!contexts().gameUI.GetEntityWithName(name)) contexts().gameUI.CreateEntity().AddName(name);
    return *contexts().gameUI.GetEntityWithName(name);
  }

  // The wait is part of the switch, because a requested look appears in a later tick and not
  // within the call.
  void Switch(const std::string& id, const std::string& state) {
    SceneObjectHelper::RestoreViewState(contexts(), id, state, Effects::None, false);
    Wait(0.1);
  }

  // Builds the scene state afresh from the contexts on each call, so it shows what a save made at
  // that moment would hold. Only buildings with something to save appear; an untouched town gives
  // an empty list.
  static std::vector<std::string> SavedLooks() {
    std::vector<std::string> looks;
    for (const auto& state : SceneObjectHelper::CreateSceneState(contexts())->Buildings) {
      looks.push_back(state->PrefabId);
    }
    return looks;
  }

  // The camera stands exactly on the wall, two units above the house's origin, so the returned
  // point is the middle of the screen.
  Vec2 LookAtHouse() {
    Node& camera = Node::Create("Camera");
    camera.tag = "MainCamera";
    const Vec3 wall = ViewOf(kHouse).GetNode().Position() + Vec3(0, 2, 0);
    camera.SetPosition(wall);
    return camera.Add<OrthoCamera>().WorldToScreen(wall);
  }

  Scene* scene;
};

TEST_F(TownObjects, EveryDescribedBuildingHasItsObjectAndItsLooks) {
  const auto& buildings =
      contexts().assets.configurableRoot().value->BuildingDescriptionCollection->BuildingDescriptionCollection;
  EXPECT_NO_THROW(SceneObjectHelper::ValidatePrefabs(buildings, contexts().PrefabManager()));
  // A building may stand in any location, so all of them come in before each is looked for.
  for (const char* location : kOtherLocations) LoadScene(location, LoadMode::Additive).Roots()[0]->SetActive(true);
  for (const auto& building : buildings.Buildings) {
    const auto object = contexts().SceneObjectManager.ById(building->Id);
    EXPECT_TRUE(object && object->View) << building->Id << " stands in no location";
  }

  // The collection of all locations answers null for an unknown id, while a single location's
  // manager throws, so a caller of the latter must know that the object stands there.
  EXPECT_EQ(contexts().SceneObjectManager.ById("nowhere"), nullptr);
  EXPECT_THROW(Objects().ById("nowhere"), MissingError);
  EXPECT_EQ(ViewOf(kHouse).PointById("DOOR")->Position(), Vec3(26, 29, 0));
  EXPECT_EQ(ViewOf(kHouse).PointById("default"), ViewOf(kHouse).Placement());
  EXPECT_FALSE(contexts().buildings.GetEntityWithId("typography_gate_point"));
}

TEST_F(TownObjects, ANewLookComesInALaterTickGrowsAndIsSaved) {
  EXPECT_THAT(SavedLooks(), IsEmpty());
  SceneObjectHelper::RestoreViewState(contexts(), kHouse, "typography_house_2", Effects::Dust, true);
  // The request has been made, but the old look is still the one in place.
  EXPECT_TRUE(ViewOf(kHouse).ViewInstance->IsDefault());

  Wait(0.2);
  const Node& view = House().buildingView().value->GetNode();
  // The new look stands at the object's placement after 0.2 seconds, with its picture still at
  // scale 0 while the dust already flies: the puff covers the moment of the change. By 0.9 seconds
  // the picture has its full size.
  EXPECT_EQ(view.At("Body").Require<IsoObject>().Position(), ViewOf(kHouse).Placement()->Position());
  EXPECT_EQ(view.At("Body/Picture").LocalScale().x, 0);
  EXPECT_GT(view.At("Effects/Dust").Require<ParticleEmitter>().ParticleCount(), 0);
  EXPECT_THAT(platform.audio.TakeSounds(), Contains("effects/change_dust"));
  Wait(0.7);
  EXPECT_EQ(view.At("Body/Picture").LocalScale().x, 1);
  EXPECT_THAT(SavedLooks(), ElementsAre("typography_house_2"));
}

TEST_F(TownObjects, RubbishGoesAfterTheSumOfItsStepsAndItsPuffStays) {
  ObjectView& rubbish = ViewOf("typography_rubbish");
  // Both references are taken before the switch, since the view points to another look afterwards.
  // They turn false when what they refer to is destroyed, which is how the removal is seen.
  const Ref<ViewInstance> heaps = rubbish.ViewInstance;
  const Ref<ParticleEmitter> leaves = heaps->GetNode().At("Effects/Leaves").Require<ParticleEmitter>();
  SceneObjectHelper::RestoreViewState(contexts(), "typography_rubbish", "empty_prefab", Effects::Leaves, true);

  // The heaps still stand at 1.1 seconds and are gone by 1.3, so the removal falls between the two
  // checks.
  Wait(1.1);
  EXPECT_TRUE(heaps);
  Wait(0.2);
  EXPECT_FALSE(heaps);
  // The emitter began below the heaps' node and plays on after that node has gone, so it has to be
  // taken out of it before the removal.
  EXPECT_TRUE(leaves->IsPlaying());
  EXPECT_THAT(platform.audio.TakeSounds(), Contains("effects/change_leaves"));
  EXPECT_THAT(SavedLooks(), ElementsAre("empty_prefab"));
}

TEST_F(TownObjects, DroppedSpritesComeToRestAlsoWhenAnimatedTwice) {
  ViewInstance& view = *ViewOf("typography_lanterns").ViewInstance;
  view.animationType = AnimationType::Drop;
  const SpriteRenderer& second = *view.sequences[0].at(1);
  // Read before the first animation, because the drop moves the sprite away from this place.
  const Vec3 rest = second.GetNode().LocalPosition();

  EXPECT_FLOAT_EQ(view.Animate(), 0.2f);
  Wait(0.45);
  EXPECT_EQ(second.color.a, 0);
  // Starts again while the second sprite is still invisible and on its way. If the new run took
  // the present position for the place of rest, the sprite would settle in the wrong spot.
  view.Animate();
  Wait(1);
  EXPECT_EQ(second.color.a, 1);
  EXPECT_TRUE(IsNear(second.GetNode().LocalPosition(), rest));
}

TEST_F(TownObjects, RestoringPassesOverAnUnknownObject) {
  AllBuildingStateData saved;
  // The unknown object comes first, so the house gets its look only if the loop goes on after the
  // error.
  saved.Add(std::make_shared<BuildingStateData>(BuildingStateData{"gone", "typography_house_1"}));
  saved.Add(std::make_shared<BuildingStateData>(BuildingStateData{kHouse, "typography_house_3"}));
  SceneObjectHelper::RestoreBuildingStates(saved, contexts());
  Wait(0.1);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Restore object view is null: gone")));
  EXPECT_EQ(ViewOf(kHouse).ViewInstance->Id, "typography_house_3");
}

TEST_F(TownObjects, APreviewIsNeverSaved) {
  // Imitates the popup: it points the panel at the house and notes the look shown now as the
  // previous state, and only then switches. Noted after the switch, the previous state would be
  // the preview itself.
  const auto preview = [](const std::string& look) {
    Panel().ReplaceBuildingReference(House());
    House().ReplacePreviousState(House().buildingView().value->Id);
    SceneObjectHelper::RestoreViewState(contexts(), House(), look);
  };
  preview("typography_house_1");
  EXPECT_THAT(SavedLooks(), IsEmpty());
  // With the reference gone the look counts as chosen, so the same house_1 that was left out a
  // line above is now saved.
  Panel().RemoveBuildingReference();
  EXPECT_THAT(SavedLooks(), ElementsAre("typography_house_1"));

  preview("typography_house_2");
  // The house shows house_2, but the save holds the previous state, house_1.
  EXPECT_THAT(SavedLooks(), ElementsAre("typography_house_1"));
  House().SetSkipSave(true);
  EXPECT_THAT(SavedLooks(), ElementsAre("typography_house_1"));
}

TEST_F(TownObjects, OnlyATapOnARestoredBuildingIsReported) {
  const Vec2 wall = LookAtHouse();
  Tap(wall);
  Switch(kHouse, "typography_house_1");
  // The house is restored by now, so only the movement of 200 keeps this from being a tap. The one
  // check below covers both this drag and the tap before the restoring.
  Drag(wall, wall + Vec2(200, 0), 0.3);
  EXPECT_FALSE(contexts().input.hasObjectClick());

  Tap(wall);
  EXPECT_EQ(contexts().input.objectClick().ObjectId, kHouse);
}

}  // namespace
}  // namespace ember
