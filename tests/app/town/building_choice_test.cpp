// The choice of a building's look in the running game, from the tap to the next start.
#include "app/town/building_description.h"
#include "app/town/composite_scene_object_manager.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object.h"
#include "app/town/objects/scene_object_helper.h"
#include "app/town/objects/view_instance.h"
#include "ecs/contexts/buildings_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/graphics/hit_shape.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/scene/node.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "persistence/records/scene_state_data.h"
#include "support/game/town_test.h"
#include "ui/popups/base_popup.h"

namespace ember {
namespace {

const std::string kHouse = "typography_house";

// Reads the house from three sides: Shown gives the look in the scene, House the entity with its
// current state, and SavedLook the look in the player's data. The tests rely on these differing
// while a look is only being tried on.
class BuildingChoice : public TownTest {
 public:
  BuildingChoice() { EnterTown(); }

  static BuildingsEntity& House() { return *contexts().buildings.GetEntityWithId(kHouse); }
  static GameUIEntity& Panel() { return *contexts().gameUI.GetEntityWithName("ChoseBuildingPopup"); }
  static const std::string& Shown() { return contexts().SceneObjectManager.ById(kHouse)->View->ViewInstance->Id; }
  // The panel's entity can exist without an instance, so that is checked first. PanelNode has no
  // such check and may be called only once the panel has been created.
  static bool IsPanelShown() { return Panel().hasInstance() && Panel().instance().value->GetNode().IsActive(); }
  static Node& PanelNode(std::string_view path) { return Panel().instance().value->GetNode().At(path); }

  // Searches the saved buildings for the house; with no entry for it, the look counts as never
  // saved.
  static std::string SavedLook() {
    for (const auto& state : contexts().playerData.sceneStateData().value->Buildings) {
      if (state->BuildingId == kHouse) return state->PrefabId;
    }
    return "";
  }

  /// As a tap on the house would, through the building systems.
  void OfferAtPrice() {
    // The click is only a flag on the entity, so time has to pass for the systems to see it and
    // for the panel to come up.
    House().SetClick(true);
    Wait(0.6);
  }

  // Options are counted from 1. TapNode is given just the tail of the path, whereas PanelNode
  // starts at the panel's root and needs Frame/Body in front.
  void Choose(int option) { TapNode(fmt::format("Options/Option{}", option)); }
  void Approve() {
    TapNode("Body/Approve");
    Wait(0.6);
  }

  /// Seen in the middle of the screen.
  Vec2 LookAtHouse() {
    const OrthoCamera& camera = *contexts().input.camera().value;
    // The aim is two units above the house's origin. The camera moves there in x and y but keeps
    // its own z, and a tick passes before the point is turned into a screen position.
    const Vec3 wall = contexts().SceneObjectManager.ById(kHouse)->View->GetNode().Position() + Vec3(0, 2, 0);
    camera.GetNode().SetPosition({wall.x, wall.y, camera.GetNode().Position().z});
    Tick();
    return camera.WorldToScreen(Vec2(wall));
  }
};

TEST_F(BuildingChoice, AnOptionShowsAtOnceAndCancelPutsTheRuinBack) {
  ASSERT_EQ(Shown(), ViewInstance::kDefaultId);
  OfferAtPrice();
  ASSERT_TRUE(IsPanelShown());
  EXPECT_TRUE(contexts().input.IsInputFobbiden());
  EXPECT_EQ(PanelNode("Frame/Body/Options/Option2/Price/Amount").Require<UiText>().text, "500");
  EXPECT_TRUE(PanelNode("Frame/Body/Cancel").IsActive());

  Choose(2);
  EXPECT_EQ(Shown(), "typography_house_2");
  Wait(0.3);
  EXPECT_TRUE(PanelNode("Frame/Body/Options/Option2/Check").IsActive());
  EXPECT_FALSE(PanelNode("Frame/Body/Options/Option1/Check").IsActive());
  // The chosen option is marked by its check and by a scale of 1.2, both read after 0.3 seconds
  // have passed.
  EXPECT_FLOAT_EQ(PanelNode("Frame/Body/Options/Option2").LocalScale().x, 1.2f);
  // A save while the panel is open keeps the look from before, which was never saved.
  SceneObjectHelper::CreateSceneState(contexts());
  EXPECT_EQ(SavedLook(), "");

  // A second look is tried on before the cancel, so what returns must be the look from before the
  // panel opened and not option 2.
  Choose(3);
  TapNode("Body/Cancel");
  Wait(0.6);
  EXPECT_FALSE(IsPanelShown());
  EXPECT_FALSE(contexts().input.IsInputFobbiden());
  // The ruin comes back under the building's own id, where it stood under ViewInstance::kDefaultId
  // at the start. The previous state is gone as well, so nothing is left to put back later.
  EXPECT_EQ(Shown(), kHouse);
  EXPECT_EQ(House().stateData().value->PrefabId, kHouse);
  EXPECT_FALSE(House().hasPreviousState());
}

TEST_F(BuildingChoice, ClosingThePanelOtherwiseAlsoPutsTheOldLookBack) {
  // The house gets a finished look first, so closing has to bring back typography_house_1 and not
  // the ruin. CloseAllPopups ends the panel without its cancel button, and input must be freed all
  // the same.
  SceneObjectHelper::RestoreViewState(contexts(), kHouse, "typography_house_1", Effects::None, false);
  OfferAtPrice();
  Choose(3);
  contexts().gameUI.CloseAllPopups();
  Wait(0.6);
  EXPECT_FALSE(IsPanelShown());
  EXPECT_FALSE(contexts().input.IsInputFobbiden());
  EXPECT_EQ(Shown(), "typography_house_1");
  EXPECT_EQ(House().stateData().value->PrefabId, "typography_house_1");
}

TEST_F(BuildingChoice, TooFewCoinsAreRefusedUntilThePanelClosesAndEnoughPayAndStay) {
  // One coin short of the price of 500: the approval takes nothing, the panel stays open, and the
  // look being tried on stays in view.
  Contexts::SetCoins(499);
  OfferAtPrice();
  Choose(1);
  Approve();
  EXPECT_TRUE(IsPanelShown());
  EXPECT_EQ(Contexts::Coins(), 499);
  EXPECT_EQ(Shown(), "typography_house_1");

  // The refused approval stays set, so a second press is not heard either.
  Contexts::SetCoins(500);
  Approve();
  EXPECT_TRUE(IsPanelShown() && Panel().isApprove());
  EXPECT_EQ(Contexts::Coins(), 500);
  // Closing the panel clears the approval, so the next offer can be approved again. This time 500
  // coins meet the price of 500 exactly and leave 0.
  TapNode("Body/Cancel");
  Wait(0.6);
  EXPECT_FALSE(Panel().isApprove());

  OfferAtPrice();
  Choose(1);
  Approve();
  EXPECT_FALSE(IsPanelShown());
  EXPECT_EQ(Contexts::Coins(), 0);
  // Saved at once: the next start finds it, without anything else having asked for a save.
  Wait(0.2);
  Restart();
  EnterTown();
  Wait(0.2);
  EXPECT_EQ(Shown(), "typography_house_1");
  EXPECT_EQ(Contexts::Coins(), 0);
}

TEST_F(BuildingChoice, ALongPressOffersTheChoiceAgainFreeAndItsApprovalIsKept) {
  const Vec2 wall = LookAtHouse();
  // On the ruin a long press opens nothing. The same press works further down, once the house has
  // been given a look.
  Hold(wall, 1.2);
  EXPECT_FALSE(IsPanelShown());

  SceneObjectHelper::RestoreViewState(contexts(), kHouse, "typography_house_1", Effects::None, false);
  Wait(0.1);
  // 100 coins could not pay for a look at 500, so an approval that goes through and leaves 100
  // shows that the offer was free.
  Contexts::SetCoins(100);
  Hold(wall, 1.2);
  Wait(0.6);
  ASSERT_TRUE(IsPanelShown());
  EXPECT_TRUE(Panel().isFree());
  EXPECT_FALSE(PanelNode("Frame/Body/Cancel").IsActive());
  EXPECT_FALSE(PanelNode("Frame/Body/Options/Option3/Price").IsActive());
  // The long press must not count as a tap on the house too.
  EXPECT_FALSE(contexts().input.hasObjectClick());

  Choose(3);
  Approve();
  EXPECT_FALSE(IsPanelShown());
  EXPECT_EQ(Contexts::Coins(), 100);
  Wait(0.2);
  Restart();
  EnterTown();
  Wait(0.2);
  EXPECT_EQ(Shown(), "typography_house_3");

  // Paid for once, the choice is there again, and its cancel button with it.
  OfferAtPrice();
  EXPECT_TRUE(PanelNode("Frame/Body/Cancel").IsActive());
  EXPECT_TRUE(PanelNode("Frame/Body/Options/Option3/Check").IsActive());
}

TEST_F(BuildingChoice, ATouchOnAShapeOfTheBuildingItselfOpensThePanelAtPrice) {
  const Vec2 wall = LookAtHouse();
  // The box sits on the house's own node and is raised by 2, the height that LookAtHouse aims at.
  // The house is still a ruin here, and a tap on the ruin without such a shape opens no panel, as
  // a later test shows.
  auto& shape = contexts().SceneObjectManager.ById(kHouse)->View->GetNode().Add<HitBox>();
  shape.size = {8, 8};
  shape.offset = {0, 2};
  Tap(wall);
  Wait(0.6);
  ASSERT_TRUE(IsPanelShown());
  EXPECT_EQ(Panel().buildingReference().value.Get(), &House());
  EXPECT_FALSE(Panel().isFree());
}

TEST_F(BuildingChoice, ATapOnARestoredBuildingOffersItsLooksAtTheirPricesAndStillReportsTheTap) {
  SceneObjectHelper::RestoreViewState(contexts(), kHouse, "typography_house_1", Effects::None, false);
  const Vec2 wall = LookAtHouse();
  Tap(wall);
  Wait(0.6);
  ASSERT_TRUE(IsPanelShown());
  EXPECT_FALSE(Panel().isFree());
  EXPECT_TRUE(PanelNode("Frame/Body/Cancel").IsActive());
  EXPECT_EQ(PanelNode("Frame/Body/Options/Option2/Price/Amount").Require<UiText>().text, "500");
  // Opening the panel does not swallow the tap: the input context still names the house as the
  // object that was clicked.
  EXPECT_EQ(contexts().input.objectClick().ObjectId, kHouse);
  // The camera goes where the story looks at the house when it offers the looks, above the panel.
  const Node& camera = contexts().input.camera().value->GetNode();
  const Node& cameraPoint = contexts().SceneObjectManager.ById(kHouse)->View->GetNode().At("Camera");
  // The camera takes time to travel, so the test waits for it to come within 0.05 of the point and
  // does not compare at once.
  EXPECT_TRUE(WaitFor([&] { return glm::distance(Vec2(camera.Position()), Vec2(cameraPoint.Position())) < 0.05f; }, 3));

  Choose(2);
  TapNode("Body/Cancel");
  Wait(0.6);
  EXPECT_FALSE(IsPanelShown());
  EXPECT_EQ(Shown(), "typography_house_1");
  // Closed, the panel comes again for the next tap; the look that the house has is the player's already, and an
  // approval of it costs nothing, also after another look was tried on.
  Contexts::SetCoins(700);
  // The camera has moved to the house's camera point since, so the old screen position no longer
  // holds and the house is centred anew.
  Tap(LookAtHouse());
  Wait(0.6);
  ASSERT_TRUE(IsPanelShown());
  // 700 coins would cover a price of 500, so an unchanged amount together with a closed panel
  // means that the approval went through without a charge and was not refused.
  Choose(3);
  Choose(1);
  Approve();
  EXPECT_FALSE(IsPanelShown());
  EXPECT_EQ(Contexts::Coins(), 700);
  EXPECT_EQ(Shown(), "typography_house_1");
}

TEST_F(BuildingChoice, ATapOffersNoPricesOnARuinInAPanOrUnderALesson) {
  const Vec2 wall = LookAtHouse();
  // The label names the failing case. Besides the hidden panel, the missing building reference
  // shows that no offer was even prepared.
  const auto expectNoPanel = [&](std::string_view what) {
    SCOPED_TRACE(what);
    Wait(0.6);
    EXPECT_FALSE(IsPanelShown());
    EXPECT_FALSE(Panel().hasBuildingReference());
  };
  // Panel follows the result of its lookup without a check, so the entity has to exist before the
  // first case, in which nothing opens it.
  contexts().FindOrCreatePopup("ChoseBuildingPopup");

  Tap(wall);
  expectNoPanel("a ruin that a task will mend");

  SceneObjectHelper::RestoreViewState(contexts(), kHouse, "typography_house_1", Effects::None, false);
  Wait(0.1);
  Drag(wall, wall + Vec2(200, 0));
  expectNoPanel("a pan that begins on the house");

  contexts().FindOrCreatePopup("TutorialHelpMessagePopup").SetOpen(true);
  Wait(0.6);
  // The drag before this has panned the view, so the house is centred again and the position in
  // wall is not reused.
  Tap(LookAtHouse());
  expectNoPanel("a lesson's hint on the screen");
}

TEST_F(BuildingChoice, ABuildingWithMoreOptionsThanThePanelShowsThoseThatFit) {
  // The description is copied, extended and put in place through ReplaceBuilding, so the object
  // that the house held before is not changed.
  auto description = std::make_shared<BuildingDescription>(*House().building().value);
  description->Options.push_back(std::make_shared<BuildingResourceDescription>("typography_house_2", "", 900));
  House().ReplaceBuilding(description);
  OfferAtPrice();
  ASSERT_TRUE(IsPanelShown());
  // The added option costs 900, so 500 in the third place shows that it pushed none of the fitting
  // ones out. Having no room for it must not be reported as an error either.
  EXPECT_EQ(PanelNode("Frame/Body/Options/Option3/Price/Amount").Require<UiText>().text, "500");
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

class BuildingChoiceInTutorial : public TownTest {
 public:
  // Both templates are added before the town is entered and thus before a test opens either popup.
  // The On image starts disabled and the Off image enabled, so IsPointingOn is false until
  // something switches them.
  BuildingChoiceInTutorial() {
    AddResource("templates/popups/TutorialHelpMessagePopup.json", R"({"extends": "kit/popup", "active": false,
      "behaviours": {"StandardPopup": {"CloseButton": "Frame/Close"}}})");
    AddResource("templates/popups/TutorialArrows.json", R"({"extends": "kit/popup", "active": false,
      "behaviours": {"TutorialArrows": {"onArrow": "Frame/On", "offArrow": ["Frame/Off"]}},
      "override": {"Frame": {"children": [{"name": "On", "behaviours": {"UiImage": {"enabled": false}}},
                                          {"name": "Off", "behaviours": {"UiImage": {}}}]}}})");
    EnterTown();
  }

  static void Open(std::string_view popup) { contexts().FindOrCreatePopup(popup).SetOpen(true); }
  static bool IsOpen(std::string_view popup) { return contexts().IsPopupOpened(popup); }
  // Both images have to agree: On enabled and Off disabled. A switch that changed only one of them
  // counts as not pointing.
  static bool IsPointingOn() {
    const Node& frame = contexts().GetPopup("TutorialArrows")->GetNode().At("Frame");
    return frame.At("On").Require<UiImage>().IsEnabled() && !frame.At("Off").Require<UiImage>().IsEnabled();
  }

  void Offer(const std::string& building) {
    contexts().buildings.GetEntityWithId(building)->SetClick(true);
    Wait(0.6);
  }
  void Choose(int option) { TapNode(fmt::format("Options/Option{}", option)); }
};

TEST_F(BuildingChoiceInTutorial, ChoosingALookEndsTheHintUnlessItIsTheLanternsTheTutorialPointsAt) {
  Open("TutorialHelpMessagePopup");
  Open("TutorialArrows");
  Offer("typography_lanterns");
  // For the lanterns the first look is the exception: choosing it leaves the hint open and the
  // arrows off. The second look then closes the hint and turns the arrows on, with no approval
  // needed.
  Choose(1);
  Wait(0.3);
  EXPECT_TRUE(IsOpen("TutorialHelpMessagePopup"));
  EXPECT_FALSE(IsPointingOn());

  Choose(2);
  Wait(0.6);
  EXPECT_FALSE(IsOpen("TutorialHelpMessagePopup"));
  EXPECT_TRUE(IsPointingOn());
}

}  // namespace
}  // namespace ember
