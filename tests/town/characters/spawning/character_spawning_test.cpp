/*
 * Runs the whole town and checks how its cast comes in and answers to ids. On a first start the
 * characters stand at their default places, after a restart at their saved ones, and a change of
 * scene brings in the location's own cast when no states are stored. The entities and the stored
 * states are separate: a test that wants a fresh location has to clear both before it calls
 * ChangeScene. The remaining tests cover turning, the tapped bench and the validation of authored
 * actions.
 */
#include <gtest/gtest.h>

#include "app/town/composite_scene_object_manager.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object.h"
#include "app/town/objects/scene_object_helper.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/core/error.h"
#include "engine/iso/iso_object.h"
#include "support/game/town_test.h"
#include "town/characters/actions/animation_actions.h"
#include "town/characters/bubbles/bubble_actions.h"
#include "town/characters/character_view_instance.h"
#include "town/characters/characters_helper.h"
#include "town/characters/moves/move_action.h"

namespace ember {
namespace {

/// Where the print shop's yard has its cast stand on a first start.
struct Place {
  const char* id;
  Vec3 position;
};
// The order counts as well: the list of names after a first start is compared with nessa, tibbs,
// marla in this order.
constexpr Place kYard[] = {{"nessa", {26, 28, 0}}, {"tibbs", {22, 28, 0}}, {"marla", {25, 31, 0}}};

class CastInTown : public TownTest {
 public:
  static CharactersEntity& Character(const char* id) { return contexts().characters.ById(id); }
  // Reads the place from the iso object, so the character must exist and already have its
  // reference; check HasId first where that is in question.
  static Vec3 PlaceOf(const char* id) { return Character(id).isoObjectReference().value->Position(); }
};

TEST_F(CastInTown, BringsTheCastToTheirPlacesOnAFirstStart) {
  EnterTown();
  for (const Place& place : kYard) {
    ASSERT_TRUE(contexts().characters.HasId(place.id)) << place.id;
    EXPECT_EQ(PlaceOf(place.id), place.position) << place.id;
    EXPECT_FALSE(CharactersHelper::IsCharacterActive(place.id));
  }
  // The names come from the stored states, whether active or not, which is why all three are
  // listed although IsCharacterActive has just denied each of them.
  EXPECT_EQ(CharactersHelper::ActiveCharactersNames(), (std::vector<std::string>{"nessa", "tibbs", "marla"}));
  EXPECT_EQ(contexts().playerData.GetIntValue(CharactersHelper::kDefaultCharsSpawnedKey), 1);
}

TEST_F(CastInTown, PutsTheCastBackWhereTheyWereAfterARestart) {
  EnterTown();
  Character("nessa").isoObjectReference().value->SetPosition({24, 29, 0});
  Character("nessa").ReplaceForwardVector({-1, 0, 0});
  // The entities do not outlive the restart, so her new place and facing have to be saved before
  // it.
  contexts().playerData.Save();
  Wait(0.5);

  Restart();
  EnterTown();
  EXPECT_EQ(PlaceOf("nessa"), Vec3(24, 29, 0));
  EXPECT_EQ(Character("nessa").forwardVector().Rotation, Vec3(-1, 0, 0));
  EXPECT_EQ(PlaceOf("tibbs"), Vec3(22, 28, 0));
  // The same question was answered with false on a first start; a cast that comes back from saved
  // states is active.
  EXPECT_TRUE(CharactersHelper::IsCharacterActive("marla"));
}

TEST_F(CastInTown, FindsACharacterByItsDescriptionsIdAndMakesNoSecond) {
  EnterTown();
  // Counted before the unknown names are tried, so that the growth they cause can be measured:
  // three names here, four at the end.
  const int cast = static_cast<int>(CharactersHelper::ActiveCharactersNames().size());
  // The capital letter makes no difference to which character is found, and comparing addresses
  // proves that it is the same entity and not an equal copy.
  EXPECT_EQ(&CharactersHelper::SpawnCharacter(contexts(), "Nessa", Vec3(0), Vec3(0), false), &Character("nessa"));
  EXPECT_EQ(&CharactersHelper::SpawnCharacter(contexts(), CharacterSaveData{.Id = "marla"}), &Character("marla"));
  CharactersEntity& stranger = CharactersHelper::SpawnCharacter(contexts(), "nobody", Vec3(0), Vec3(0), false);
  // Two different unknown names end in one and the same entity, so the cast grows by one and not
  // by two.
  EXPECT_EQ(&CharactersHelper::SpawnCharacter(contexts(), "somebody", Vec3(0), Vec3(0), false), &stranger);
  TakeErrors();
  EXPECT_EQ(CharactersHelper::ActiveCharactersNames().size(), cast + 1u);

  // Only on request is a living character given its saved state again.
  CharacterState saved = CharactersHelper::GetCharacterState("tibbs");
  saved.position = {23, 30, 0};
  CharactersHelper::SetCharacterState("tibbs", saved);
  // The zero vectors do not move a living character. With false he stays at (22, 28, 0) although
  // (23, 30, 0) is stored for him; with true the stored place wins, again over the zeros.
  CharactersHelper::SpawnCharacter(contexts(), "tibbs", Vec3(0), Vec3(0), false);
  EXPECT_EQ(PlaceOf("tibbs"), Vec3(22, 28, 0));
  CharactersHelper::SpawnCharacter(contexts(), "tibbs", Vec3(0), Vec3(0), true);
  EXPECT_EQ(PlaceOf("tibbs"), Vec3(23, 30, 0));
}

TEST_F(CastInTown, SendMarlaToSitOnTheBenchThatIsTapped) {
  EnterTown();
  // The tap is made only when no quest is playing any more, and the test stops here if that takes
  // over 60 seconds.
  ASSERT_TRUE(WaitFor([] { return !contexts().quests.IsPlaying(); }, 60));
  contexts().input.Click("typography_bench");
  ASSERT_TRUE(WaitFor([&] { return Character("marla").isSitting(); }, 30));
  // She arrives at a fractional place, so the distance is compared with a small tolerance where
  // the other tests ask for equal positions.
  EXPECT_LT(glm::distance(PlaceOf("marla"), Vec3(25.3f, 33.9f, 0)), 0.01f);
  // The click has been used up, so it cannot send her to the bench a second time.
  EXPECT_FALSE(contexts().input.hasObjectClick());
}

TEST_F(CastInTown, BringsInALocationsOwnCastOnlyWhenNobodyHasBeenThere) {
  EnterTown();
  CharactersHelper::KillEntities(contexts());
  Tick();
  // This makes the stored states inactive but does not remove them. ChangeScene therefore still
  // finds that somebody has been here, and brings in nobody.
  CharactersHelper::ClearCharsActiveState();
  CharactersHelper::ChangeScene(contexts());
  EXPECT_FALSE(contexts().characters.HasId("nessa"));

  // With the states themselves gone the location counts as unvisited, and its cast appears at the
  // default places.
  CharactersHelper::SetCharacterStates({});
  CharactersHelper::ChangeScene(contexts());
  for (const Place& place : kYard) EXPECT_EQ(PlaceOf(place.id), place.position) << place.id;
}

/// Who looks after each location, and the stretch of the town's grid that the location covers.
struct Keeper {
  const char* scene;
  const char* id;
  // The corners of the stretch, both counted as inside. Coordinates may be negative, as with the
  // lighthouse, whose y runs from -3 to 8.
  Vec2 low;
  Vec2 high;
};
// One character keeps two locations, marla and ruins, so her state from the first must be gone
// before the second is visited, or she would not be placed afresh.
constexpr Keeper kKeepers[] = {
    {"typography", "nessa", {19, 21}, {35, 36}}, {"bridge", "dorrin", {12, 9}, {23, 20}},
    {"marla", "marla", {18, 1}, {36, 11}},       {"dorrin", "dorrin", {20, 45}, {34, 53}},
    {"lighthouse", "osric", {51, -3}, {63, 8}},  {"ship", "duvirir", {0, 44}, {15, 57}},
    {"ruins", "marla", {53, 49}, {66, 66}},
};

TEST_F(CastInTown, MeetEachLocationsKeeperOnTheirOwnGroundOnAFirstVisit) {
  EnterTown();
  for (const Keeper& keeper : kKeepers) {
    // Each round has to look like a first visit: the previous cast is removed, a tick passes, and
    // the stored states are emptied. The active scene is set before ChangeScene, which picks the
    // cast by it.
    CharactersHelper::KillEntities(contexts());
    Tick();
    CharactersHelper::ClearCharsActiveState();
    CharactersHelper::SetCharacterStates({});
    contexts().playerData.activeScene().value = keeper.scene;
    CharactersHelper::ChangeScene(contexts());

    ASSERT_TRUE(contexts().characters.HasId(keeper.id)) << keeper.scene;
    const Vec3 place = PlaceOf(keeper.id);
    EXPECT_TRUE(place.x >= keeper.low.x && place.x <= keeper.high.x && place.y >= keeper.low.y &&
                place.y <= keeper.high.y)
        << keeper.id << " stands at " << place.x << ", " << place.y << ", outside " << keeper.scene;
  }
}

TEST_F(CastInTown, TurnToACharacterOrAnObjectNamedByTheirIds) {
  EnterTown();
  CharactersHelper::LookAtCharacter(contexts(), "nessa", "tibbs");
  // The facing is the plain difference of the places with y and z exchanged, not scaled to length
  // one: from (26, 28, 0) to (22, 28, 0) it is (-4, 0, 0).
  EXPECT_EQ(Character("nessa").forwardVector().Rotation,
            SceneObjectHelper::SwitchYandZ(PlaceOf("tibbs") - PlaceOf("nessa")));

  // An object is faced at its default local point, so the expected vector is measured to that
  // point.
  const IsoObject* bench =
      contexts().SceneObjectManager.ById("typography_bench")->View->PointById(LocalPoint::kDefaultId);
  ASSERT_NE(bench, nullptr);
  CharactersHelper::LookAtSceneObject(contexts(), "marla", "typography_bench");
  EXPECT_EQ(Character("marla").forwardVector().Rotation,
            SceneObjectHelper::SwitchYandZ(bench->Position() - PlaceOf("marla")));

  // Caught by hand because the text of the error is checked too; the EXPECT_THROW below looks at
  // the type alone.
  try {
    CharactersHelper::LookAtSceneObject(contexts(), "nobody", "typography_bench");
    ADD_FAILURE() << "a character that is not there cannot turn";
  } catch (const MissingError& error) {
    EXPECT_STREQ(error.what(), "Scene have no characters with id: nobody");
  }
  EXPECT_THROW(CharactersHelper::LookAtCharacter(contexts(), "nobody", "tibbs"), MissingError);
}

TEST_F(CastInTown, TellWhetherAnActionCanBePlayedAsAuthored) {
  EnterTown();
  MoveDescription walk;
  ShowTextDescription text;
  ShowIconDescription icon;
  AnimationDescription animation;
  // Whether an animation exists depends on the character, so this overload takes a view where the
  // other three take the contexts.
  const CharacterViewInstance& marla = *Character("marla").characterView().value;

  walk.TargetPointId = "typography_bench";
  text.LocalizationKey = "char_marla_bench";
  icon.SpriteId = "marla_happy";
  animation.AnimationName = "sit";
  EXPECT_TRUE(CharactersHelper::ValidateAction(contexts(), walk));
  EXPECT_TRUE(CharactersHelper::ValidateAction(contexts(), text));
  EXPECT_TRUE(CharactersHelper::ValidateAction(contexts(), icon));
  EXPECT_TRUE(CharactersHelper::ValidateAction(marla, animation));

  // One field is spoiled in each description and the rest stays valid. The text keeps its good
  // key, for instance, so the negative delay alone must make it fail.
  walk.TargetPointId = "nowhere";
  text.Delay = -1;
  icon.SpriteId = "nothing";
  animation.AnimationName = "dance";
  EXPECT_FALSE(CharactersHelper::ValidateAction(contexts(), walk));
  EXPECT_FALSE(CharactersHelper::ValidateAction(contexts(), text));
  EXPECT_FALSE(CharactersHelper::ValidateAction(contexts(), icon));
  EXPECT_FALSE(CharactersHelper::ValidateAction(marla, animation));
  TakeErrors();
}

}  // namespace
}  // namespace ember
