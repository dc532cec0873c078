/*
 * Runs the choice of a building's look as a chain of small systems that never call each other:
 * each sets a flag or component on an entity, and that wakes the next. A touch sets `Click` on a
 * building, which gives the panel a `BuildingReference` and opens it; the reference makes the
 * panel fill its toggles and note the look from before as `PreviousState`. A tapped toggle changes
 * the look on the building, and `Approve` or `Cancel` on the panel ends the choice. Click flags
 * are cleared in `Cleanup`, so that each tap counts once.
 */
#include "app/town/buildings/building_systems.h"

#include "app/town/building_description.h"
#include "app/town/composite_scene_object_manager.h"
#include "app/town/objects/object_click_view.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object_helper.h"
#include "app/town/objects/view_instance.h"
#include "ecs/contexts.h"
#include "ecs/contexts/input_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/strings.h"
#include "engine/graphics/hit_shape.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/iso/iso_object.h"
#include "engine/widgets/ui_image.h"
#include "foundation/log.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "persistence/records/scene_state_data.h"
#include "town/characters/characters_helper.h"
#include "town/characters/paths/grid_data_collection.h"
#include "town/story/scene_blackout_collection.h"
#include "ui/building_choice/building_option_toggle.h"
#include "ui/building_choice/chose_building_popup.h"
#include "ui/tutorial/tutorial_arrows.h"

namespace ember {
namespace {

constexpr const char* kPanelName = "ChoseBuildingPopup";
constexpr const char* kTutorialHint = "TutorialHelpMessagePopup";
constexpr const char* kTutorialArrows = "TutorialArrows";
/// The option that the opening tutorial points at, whose tap must not end the tutorial's hints.
constexpr const char* kTutorialOption = "typography_lanterns_1";

// Null while the panel entity has no instance yet, so callers have to check before they touch the
// toggles.
ChoseBuildingPopup* PanelView(const GameUIEntity& panel) {
  return panel.hasInstance() && panel.instance().value ? panel.instance().value.As<ChoseBuildingPopup>() : nullptr;
}

/// The building that the panel dresses; none, with an error, when it has none.
BuildingsEntity* BuildingOf(const GameUIEntity& panel) {
  if (panel.hasBuildingReference() && panel.buildingReference().value) return panel.buildingReference().value.Get();
  EngineLog::Error("Building not set for UI");
  return nullptr;
}

// Needs a building whose view is already in place. The reference points into that view instance,
// so callers that hold on to the id copy it.
const std::string& ShownLook(const BuildingsEntity& building) { return building.objectView().value->ViewInstance->Id; }

// Null when the building has no description or none of its options has this look. The pointer is
// owned by the building's description and must not outlive it.
const BuildingResourceDescription* OptionWithLook(const BuildingsEntity& building, const std::string& look) {
  if (!building.building().value) return nullptr;
  for (const auto& option : building.building().value->Options) {
    if (option && option->PrefabId == look) return option.get();
  }
  return nullptr;
}

void FillToggle(Contexts& contexts, BuildingOptionToggle& toggle,
                const std::shared_ptr<const BuildingResourceDescription>& option, const std::string& chosen,
                bool isFree) {
  toggle.ShowPrice(!isFree, option->Price);
  // `ChoseBuildingOptionClickSystem` reads both components back from the tapped toggle: the
  // description says which look to show, and the name, which is the option's `PrefabId`, is
  // compared with `kTutorialOption`.
  if (toggle.Entity) {
    toggle.Entity->ReplaceBuildingResourceDescription(option);
    toggle.Entity->ReplaceName(option->PrefabId);
  }
  // The toggle whose option is already on the building starts out marked.
  toggle.Set(contexts.SpriteManager().ById(option->IconId), EqualsIgnoringCase(option->PrefabId, chosen));
}

void FillPanel(Contexts& contexts, ChoseBuildingPopup& view, const BuildingDescription& description,
               const std::string& chosen, bool isFree) {
  const auto& options = description.Options;
  const auto& toggles = view.BuildingOptionToggles;
  if (options.size() > toggles.size()) {
    EngineLog::Warning(
        fmt::format("{} has {} options, and the panel shows only {}", description.Id, options.size(), toggles.size()));
  }
  // Options and toggles are paired by index up to the shorter list: with five options and three
  // toggles, options 0 to 2 are shown and the warning above tells of the rest. A null on either
  // side leaves that pair out.
  for (std::size_t index = 0; index < options.size() && index < toggles.size(); ++index) {
    if (options[index] && toggles[index]) FillToggle(contexts, *toggles[index], options[index], chosen, isFree);
  }
}

void PointOn(TutorialArrows& arrows) {
  if (arrows.onArrow) arrows.onArrow->SetEnabled(true);
  for (const Ref<UiImage>& arrow : arrows.offArrow) {
    if (arrow) arrow->SetEnabled(false);
  }
}

/// The tutorial's hint goes once the player has chosen, and its arrows point on.
void AdvanceTutorial(Contexts& contexts) {
  for (GameUIEntity& popup :
       contexts.gameUI
           .Group(GameUIMatcher::AllOf(GameUIMatcher::Open(), GameUIMatcher::Instance(), GameUIMatcher::PopupPrefab()))
           .Entities()) {
    // The group does not ask for a name, so it has to be checked before it is read; the instance
    // is guaranteed by the matcher.
    if (!popup.hasName()) continue;
    if (popup.name().value == kTutorialHint) popup.SetClose(true);
    auto* arrows = popup.name().value == kTutorialArrows ? popup.instance().value.As<TutorialArrows>() : nullptr;
    if (arrows) PointOn(*arrows);
  }
}

void BlockGridUnder(Contexts& contexts, const ViewInstance& view) {
  const std::vector<IsoObject*> placements = view.GetNode().GetAllInChildren<IsoObject>();
  // A view without iso objects takes up no cells, and without a grid there is nothing to update.
  if (placements.empty() || !contexts.input.hasGridDataCollection()) return;
  contexts.input.gridDataCollection().value->UpdateGrid(placements, false);
}

/// Keeps the look, and saves it at once, so that quitting cannot lose what the player has chosen.
void KeepLook(Contexts& contexts, GameUIEntity& panel, BuildingsEntity& building, const std::string& look) {
  // The state takes the new look before `Save` runs; the other way round, the old look would be
  // written.
  building.stateData().value->PrefabId = look;
  if (building.hasPreviousState()) building.RemovePreviousState();
  // A building marked `SkipSave` still changes its look and state, but does not cause a save.
  if (!building.isSkipSave()) contexts.playerData.Save(DataTypes::Objects);
  panel.SetClose(true);
}

}  // namespace

// Covers the managers that are registered and alive at this moment, so scenes have to be added
// before the systems are initialized.
void InitializeBuildingsSystem::Initialize() {
  for (const ISceneObjectManager* manager : _contexts.SceneObjectManager.Managers()) {
    SceneObjectHelper::FillBuildingContexts(_contexts, *manager);
  }
}

void InitializeBuildingsSystem::TearDown() { _contexts.SceneObjectManager.Clear(); }

// Wakes when the scene state component of the player data changes, which includes its first
// arrival.
UpdateBuildingStateSystem::UpdateBuildingStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, PlayerDataMatcher::SceneStateData()), _contexts(contexts) {}

void UpdateBuildingStateSystem::Initialize() {
  Restore();
  // Done only at the start, after the looks are back; a later change of the data goes through
  // `React`, which restores the looks alone.
  CharactersHelper::FixCharactersPositions(_contexts);
}

void UpdateBuildingStateSystem::React(const EntityList<PlayerDataEntity>& /*entities*/) { Restore(); }

void UpdateBuildingStateSystem::Restore() {
  const PlayerDataContext& player = _contexts.playerData;
  // Without a saved town the buildings stay as their scenes made them.
  if (!player.hasSceneStateData() || !player.sceneStateData().value) return;
  SceneObjectHelper::RestoreBuildingStates(player.sceneStateData().value->Buildings, _contexts);
}

UpdateChoseBuildingPanelSystem::UpdateChoseBuildingPanelSystem(Contexts& contexts)
    : ReactiveSystem(contexts.gameUI,
                     GameUIMatcher::AllOf(GameUIMatcher::ChoseBuildingPopup(), GameUIMatcher::BuildingReference())),
      _contexts(contexts) {}

// Runs when the panel receives its building.
void UpdateChoseBuildingPanelSystem::React(const EntityList<GameUIEntity>& entities) {
  GameUIEntity& panel = entities[0];
  BuildingsEntity* building = BuildingOf(panel);
  if (!building) return;

  const std::string chosen = ShownLook(*building);
  // Taken before the player can tap an option. `PayForBuildingAndClosePanelSystem` compares the
  // approved look with this one, so that returning to the first look costs nothing.
  building->ReplacePreviousState(chosen);
  ChoseBuildingPopup* view = PanelView(panel);
  if (view && building->building().value)
    FillPanel(_contexts, *view, *building->building().value, chosen, panel.isFree());
}

ChoseBuildingOptionClickSystem::ChoseBuildingOptionClickSystem(Contexts& contexts)
    : ReactiveSystem(contexts.gameUI,
                     GameUIMatcher::AllOf(GameUIMatcher::BuildingOptionToggle(), GameUIMatcher::Click())),
      _contexts(contexts) {}

// Shows a look without charging for it: coins are touched only on approval, so the player can try
// the options one after another.
void ChoseBuildingOptionClickSystem::React(const EntityList<GameUIEntity>& entities) {
  GameUIEntity& clicked = entities[0];
  // Toggles are named after their option's `PrefabId`, so this holds for a tap on any option but
  // the tutorial's.
  if (!clicked.hasName() || clicked.name().value != kTutorialOption) AdvanceTutorial(_contexts);

  const Ref<GameUIEntity> panel = _contexts.gameUI.GetEntityWithName(kPanelName);
  if (!panel) return EngineLog::Error("There is no building-choice panel");
  if (ChoseBuildingPopup* view = PanelView(*panel)) {
    for (const Ref<BuildingOptionToggle>& toggle : view->BuildingOptionToggles) {
      // Each toggle is set, not just the tapped one, so the mark leaves the option that had it
      // before.
      if (toggle) toggle->Set(toggle->Entity.Get() == &clicked);
    }
  }

  BuildingsEntity* building = BuildingOf(*panel);
  // A toggle that was never filled carries no description, and then the building keeps its present
  // look.
  if (!building || !clicked.hasBuildingResourceDescription()) return;
  SceneObjectHelper::RestoreViewState(_contexts, *building, clicked.buildingResourceDescription().value->PrefabId);
}

// Clears the flag on all tapped toggles, including those beyond the first, which `React` does not
// look at.
void ChoseBuildingOptionClickSystem::Cleanup() {
  for (GameUIEntity& toggle :
       _contexts.gameUI.Group(GameUIMatcher::AllOf(GameUIMatcher::BuildingOptionToggle(), GameUIMatcher::Click()))
           .Entities()) {
    toggle.SetClick(false);
  }
}

BuidingClickSystem::BuidingClickSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input, InputMatcher::AllOf(InputMatcher::TouchPosition(), InputMatcher::TouchDown())),
      _contexts(contexts) {}

// Turns the screen position into a world point, looks for the shape there, and follows the link on
// that shape's node to the building's entity. A shape without a link, such as one that is no
// building, is ignored.
void BuidingClickSystem::React(const EntityList<InputEntity>& entities) {
  if (!_contexts.input.hasCamera() || !_contexts.input.camera().value) return;
  const Vec2 world = _contexts.input.camera().value->ScreenToWorld(entities[0].touchPosition().value);
  const HitShape* hit = Pick(world);
  const auto* link = hit ? hit->GetNode().Get<BuildingEntityLink>() : nullptr;
  // This flag is what wakes `ReplaceBuildingAfterInstallSystem`.
  if (link && link->Entity) link->Entity->SetClick(true);
}

ReplaceBuildingAfterInstallSystem::ReplaceBuildingAfterInstallSystem(Contexts& contexts)
    : ReactiveSystem(contexts.buildings, BuildingsMatcher::AllOf(BuildingsMatcher::Id(), BuildingsMatcher::Click())),
      _contexts(contexts) {}

// Of several buildings tapped together only the first gets the panel.
void ReplaceBuildingAfterInstallSystem::React(const EntityList<BuildingsEntity>& entities) {
  GameUIEntity& panel = _contexts.FindOrCreatePopup(kPanelName);
  // An open panel keeps touches from the town, so this one is closed and has no building.
  panel.AddBuildingReference(entities[0]);
  // The building is set before the panel opens; adding it is also what makes
  // `UpdateChoseBuildingPanelSystem` fill the toggles.
  panel.SetOpen(true);
}

// Without this the building would still count as tapped after the panel has closed.
void ReplaceBuildingAfterInstallSystem::Cleanup() {
  for (BuildingsEntity& building :
       _contexts.buildings.Group(BuildingsMatcher::AllOf(BuildingsMatcher::Click(), BuildingsMatcher::Id()))
           .Entities()) {
    building.SetClick(false);
  }
}

PayForBuildingAndClosePanelSystem::PayForBuildingAndClosePanelSystem(Contexts& contexts)
    : ReactiveSystem(contexts.gameUI,
                     GameUIMatcher::AllOf(GameUIMatcher::ChoseBuildingPopup(), GameUIMatcher::Approve())),
      _contexts(contexts) {}

// Approves whatever look is on the building now, not a separately stored choice. There are three
// ways to keep it: the choice is free, the look is the one from before, or its price is paid.
void PayForBuildingAndClosePanelSystem::React(const EntityList<GameUIEntity>& entities) {
  GameUIEntity& panel = entities[0];
  BuildingsEntity* building = BuildingOf(panel);
  if (!building) return;

  const std::string kept = ShownLook(*building);
  const Ref<ViewInstance>& view = building->buildingView().value;
  view->Animate();
  BlockGridUnder(_contexts, *view);

  // The price is found by matching the shown look against the building's own options.
  const BuildingResourceDescription* option = OptionWithLook(*building, kept);
  if (!option) return;
  if (panel.isFree()) return KeepLook(_contexts, panel, *building, kept);
  // The look that the building had when the panel opened has been paid for already.
  if (building->hasPreviousState() && building->previousState().PrefabId == kept)
    return KeepLook(_contexts, panel, *building, kept);

  const int coins = Contexts::Coins();
  // Having exactly the price is enough: 60 coins buy an option at 60 and leave 0, while 50 coins
  // end here with nothing deducted or kept.
  if (coins < option->Price) return Log::MessageWarningFormat("Not enough money: {0} of {1}", option->Price, coins);
  Contexts::SetCoins(coins - option->Price);
  KeepLook(_contexts, panel, *building, kept);
}

CancelBuildingClosePanelSystem::CancelBuildingClosePanelSystem(Contexts& contexts)
    : ReactiveSystem(contexts.gameUI,
                     GameUIMatcher::AllOf(GameUIMatcher::ChoseBuildingPopup(), GameUIMatcher::Cancel())),
      _contexts(contexts) {}

// The panel closes even when it has no building, in which case there is no look to put back.
void CancelBuildingClosePanelSystem::React(const EntityList<GameUIEntity>& entities) {
  GameUIEntity& panel = entities[0];
  if (BuildingsEntity* building = BuildingOf(panel)) SceneObjectHelper::RestorePreviousLook(_contexts, *building);
  panel.SetClose(true);
}

ReopenSceneSystem::ReopenSceneSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, PlayerDataMatcher::OpenedScene()), _contexts(contexts) {}

// The changed entities are not needed, as the collection is asked to restore all opened places at
// once. Until a scene has supplied the collection, nothing happens.
void ReopenSceneSystem::React(const EntityList<PlayerDataEntity>& /*entities*/) {
  const InputContext& input = _contexts.input;
  if (input.hasSceneBlackoutCollection() && input.sceneBlackoutCollection().value) {
    input.sceneBlackoutCollection().value->RestoreOpenedBlackouts();
  }
}

}  // namespace ember
