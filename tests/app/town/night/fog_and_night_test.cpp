/*
 * Drives the town's fog and its night in the entered town, one fixture for each. The fog tests
 * hand a location's id to the shared controller, which turns it into a stage, and compare that
 * stage with the pictures of two sprites and with the number kept in the player data. The night
 * test plays the quest actions for night and day as tasks, waits for them, and then looks at which
 * nodes are active and whether the light pass runs. Both fixtures enter the town in their
 * constructors, since their accessors dereference objects that the town brings.
 */
#include "app/town/night/fog_of_war_controller.h"
#include "app/town/night/night_behaviour.h"
#include "app/town/night/night_behaviour_collection.h"
#include "app/town/night_manager.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/node.h"
#include "support/game/town_test.h"
#include "town/quests/actions/day_night_actions.h"
#include "town/quests/director/story_test.h"

namespace ember {
namespace {

class Fog : public TownTest {
 public:
  Fog() { EnterTown(); }

  // Looked up again on each call, so that after a restart the tests reach the new town's
  // controller and not one that is gone.
  static FogOfWarController& Controller() { return **FogOfWarController::SharedInstance; }
  static std::string Shown() { return std::string(Controller().currentFogOfWar->sprite.Name()); }
  static std::string Shaded() { return std::string(Controller().lightShade->sprite.Name()); }
};

TEST_F(Fog, EachLocationClearsItsStage) {
  // Ids are compared with their case: "bridge" gives 1 but "Bridge" gives 0, the same as the
  // unlisted "harbour".
  const std::vector<std::pair<std::string_view, int>> stages{{"typography", 0}, {"bridge", 1},     {"marla", 1},
                                                             {"dorrin", 2},     {"lighthouse", 3}, {"ship", 4},
                                                             {"ruins", 5},      {"Bridge", 0},     {"harbour", 0}};
  for (const auto& [location, stage] : stages) EXPECT_EQ(FogOfWarController::StageOf(location), stage) << location;
}

TEST_F(Fog, OnlyRisesAndKeepsItsStageAcrossARestart) {
  EXPECT_EQ(Shown(), "fog/fog_0");
  // The stage jumps straight from 0 to 2, without a visit to the location of stage 1.
  Controller().SetCurrentFogFromSceneId("dorrin");
  EXPECT_EQ(Controller().currentFogIndex, 2);
  EXPECT_EQ(Shown(), "fog/fog_2");
  EXPECT_EQ(Shaded(), "fog/fog_2") << "the lamps under the fog stay hidden at night";

  // Going back brings no fog back, but wakes the fog if it slept.
  Controller().GetNode().SetActive(false);
  // The bridge is stage 1, below the 2 already reached, so only the node's waking may change here.
  Controller().SetCurrentFogFromSceneId("bridge");
  EXPECT_TRUE(Controller().GetNode().IsActive());
  EXPECT_EQ(Controller().currentFogIndex, 2);
  EXPECT_EQ(contexts().playerData.GetIntValue("FogOfWarIndex"), 2);
  Wait(0.3);

  Restart();
  // The constructor entered the town before the restart, so it has to be entered again by hand.
  EnterTown();
  EXPECT_EQ(Controller().currentFogIndex, 2);
  EXPECT_EQ(Shown(), "fog/fog_2");
  EXPECT_EQ(Shaded(), "fog/fog_2");
}

TEST_F(Fog, CoversTheLampsInTheNightsPictureOfTheLights) {
  // The shade's layer is seen by the night's camera and not by the town's, so it darkens the
  // picture of the lights without being drawn a second time over the town.
  const OrthoCamera& lights = *contexts().input.nightManager().value->NightCamera;
  const OrthoCamera& town = *OrthoCamera::Main();
  const std::string& shade = Controller().lightShade->GetNode().layer;
  EXPECT_TRUE(lights.Sees(shade));
  EXPECT_FALSE(town.Sees(shade));
  EXPECT_TRUE(Controller().lightShade->sortingLayer > SortingLayer()) << "drawn over the lamps' light";
}

TEST_F(Fog, AStagePastTheMasksShowsTheLastAndNoMasksShowWhatThereIs) {
  Controller().SetCurrentFogFromSceneId("ruins");
  EXPECT_EQ(Controller().currentFogIndex, 5);
  EXPECT_EQ(Shown(), "fog/fog_5");

  Node& node = Node::Create("Fog");
  auto& sprite = node.Add<SpriteRenderer>();
  sprite.sprite = SpriteRef("kit/panel");
  // A second controller with nothing but a sprite: its list of masks is empty, so no picture can
  // be picked for any stage.
  FogOfWarController& bare = node.Add<FogOfWarController>();
  bare.currentFogOfWar = sprite;
  // Called directly, this stores 4 although the town's own controller stands at 5, so the player
  // data follows the last update.
  bare.UpdateFogOfWarState(4);
  EXPECT_EQ(std::string(sprite.sprite.Name()), "kit/panel") << "with no masks the fog keeps its picture";
  EXPECT_EQ(contexts().playerData.GetIntValue("FogOfWarIndex"), 4);
}

class Night : public StoryTest {
 public:
  Night() { EnterTown(); }

  static NightManager& Manager() { return *contexts().input.nightManager().value; }
};

TEST_F(Night, SwitchesTheNightsNodesAndBlendsItsLightsOverTheTown) {
  // The flag says which half of the day a node belongs to: the flame (false) is active at night,
  // the sign (true) by day.
  Node& lamp = Node::Create("Lamp");
  Node& flame = Node::Create("Flame", &lamp);
  flame.Add<NightBehavior>().switchToDay = false;
  Node& sign = Node::Create("Sign", &lamp);
  sign.Add<NightBehavior>().switchToDay = true;
  Wait(0.05);
  EXPECT_FALSE(flame.IsActiveSelf()) << "the town starts by day";
  EXPECT_TRUE(sign.IsActiveSelf());

  const auto night = PlayTask({Step<StartNightAction>()});
  Wait(2);
  EXPECT_TRUE(night->completed);
  EXPECT_TRUE(flame.IsActiveSelf());
  EXPECT_FALSE(sign.IsActiveSelf());
  // Made after the switch has ended, so it can't be lit by the switch itself and has to take the
  // present state when it registers.
  Node& newLamp = Node::Create("NewLamp");
  Node& newFlame = Node::Create("Flame", &newLamp);
  newFlame.Add<NightBehavior>().switchToDay = false;
  Wait(0.05);
  EXPECT_TRUE(newFlame.IsActiveSelf()) << "a look that comes at night is lit at once";
  EXPECT_TRUE(Manager().IsRunning());
  const LightPass& pass = *Manager().GetNode().Get<LightPass>();
  EXPECT_TRUE(pass.IsRunning());
  EXPECT_EQ(pass.source.Get(), Manager().NightCamera.Get());
  OrthoCamera& town = *Manager().GetNode().Get<OrthoCamera>();
  town.size = 6;
  Wait(0.05);
  EXPECT_FLOAT_EQ(Manager().NightCamera->size, 6) << "the lights are drawn over what the town's camera sees";

  // Held by reference, so the later size is the live one, while the count before is a copy.
  const auto& registered = contexts().input.nightBehaviourCollection().value->NightBehaviors();
  const std::size_t before = registered.size();
  // From here the sign must not be touched, which is why only the flame is checked after the day
  // returns.
  sign.Destroy();
  Wait(0.05);
  EXPECT_EQ(registered.size(), before - 1) << "a node that goes leaves the night";
  const auto day = PlayTask({Step<StartDayAction>()});
  Wait(2);
  EXPECT_TRUE(day->completed);
  EXPECT_FALSE(flame.IsActiveSelf());
  EXPECT_FALSE(pass.IsRunning());
}

}  // namespace
}  // namespace ember
