#include "app/town/objects/object_click_view.h"

#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object.h"
#include "app/town/objects/scene_object_helper.h"
#include "app/town/objects/view_instance.h"
#include "ecs/contexts.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/buildings_context.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "foundation/authoring_markers.h"
#include "foundation/input/observable_long_pointer_down_trigger.h"
#include "foundation/log.h"
#include "town/characters/actions/action_run.h"
#include "town/characters/actions/composite_action.h"
#include "town/characters/actions/targeted_action_description.h"
#include "town/characters/character_view_instance.h"
#include "town/quests/actions/button_actions.h"
#include "town/quests/actions/move_camera_actions.h"
#include "town/quests/actions/quest_composite_action.h"
#include "town/quests/quest_description.h"
#include "ui/building_choice/chose_building_popup.h"
#include "ui/buttons/base_button.h"
#include "ui/root/game_ui_view.h"

namespace ember {
namespace {

constexpr float kBounceScale = 0.95f;
constexpr float kBounceSeconds = 0.15f;
constexpr const char* kPanelName = "ChoseBuildingPopup";
/// The name of the panel's approve button when its view has not been made yet.
constexpr const char* kApproveButtonName = "Approve";
constexpr const char* kCameraPoint = "Camera";
constexpr float kKeepZoom = -1;

bool IsTutorialHintShown() {
  const Ref<GameUIEntity> hint = Contexts::sharedInstance().gameUI.GetEntityWithName("TutorialHelpMessagePopup");
  return hint && hint->hasInstance() && hint->isOpen();
}

ChoseBuildingPopup* PanelView(const GameUIEntity& panel) {
  if (panel.hasInstance() && panel.instance().value) return panel.instance().value.As<ChoseBuildingPopup>();
  return nullptr;
}

std::string ApproveButtonName(const GameUIEntity& panel) {
  const ChoseBuildingPopup* view = PanelView(panel);
  if (!view && panel.hasChoseBuildingPopup()) view = panel.choseBuildingPopup().value.Get();
  return view && view->ApproveButton ? view->ApproveButton->ButtonName : kApproveButtonName;
}

std::vector<Ref<QuestsEntity>> ScheduledTasks() {
  const Ref<QuestsEntity> director = Contexts::sharedInstance().quests.questDirectorEntity();
  return director && director->hasScheduledTasks() ? director->scheduledTasks().value
                                                   : std::vector<Ref<QuestsEntity>>();
}

bool IsWaitFor(const QuestPostActionDescription* action, const std::string& button) {
  const auto* wait = dynamic_cast<const WaitClickOnButtonAction*>(action);
  return wait && std::ranges::find(wait->ButtonIds, button) != wait->ButtonIds.end();
}

/// Looks at the task's steps and one level into its composite steps.
bool WaitsForButton(const QuestsEntity& task, const std::string& button) {
  if (!task.hasQuestTaskDescription() || !task.questTaskDescription().value) return false;
  for (const auto& action : task.questTaskDescription().value->PostActions) {
    if (IsWaitFor(action.get(), button)) return true;
    const auto* composite = dynamic_cast<const QuestCompositeAction*>(action.get());
    if (!composite) continue;
    for (const auto& inner : composite->Actions) {
      if (IsWaitFor(inner.get(), button)) return true;
    }
  }
  return false;
}

/// While the story has tasks waiting, a building's look may be chosen only when one of them asks for it.
bool IsChoiceAllowed(const GameUIEntity& panel) {
  const std::vector<Ref<QuestsEntity>> tasks = ScheduledTasks();
  if (tasks.empty()) return true;
  const std::string button = ApproveButtonName(panel);
  return std::ranges::any_of(tasks,
                             [&](const Ref<QuestsEntity>& task) { return task && WaitsForButton(*task, button); });
}

bool TargetsAny(const CompositeActionDescription& composite, const std::vector<std::string>& ids) {
  return std::ranges::any_of(composite.Actions, [&](const auto& inner) {
    const auto* targeted = dynamic_cast<const ITargetedActionDescription*>(inner.get());
    const std::shared_ptr<SceneObject> target = targeted ? targeted->GetTarget() : nullptr;
    return target && std::ranges::find(ids, target->Id) != ids.end();
  });
}

void StopCharacter(CharactersEntity& character, AIEntity& action) {
  if (action.hasActionRun() && action.actionRun().value) action.actionRun().value->Link.Dispose();
  if (character.hasCharacterView() && character.characterView().value) {
    if (const Ref<TimelineDirector>& director = character.characterView().value->Director) director->Stop();
  }
  character.SetSitting(false);
}

/// A tap offers a building's looks at their prices only while the town is the player's: no story is under way or
/// waiting, no lesson is on the screen and nothing is open over the town.
bool IsTownFree() {
  const Contexts& contexts = Contexts::sharedInstance();
  // The panel's openers all leave it a building until it closes.
  const Ref<GameUIEntity> panel = contexts.gameUI.GetEntityWithName(kPanelName);
  if (panel && panel->hasBuildingReference()) return false;
  return ScheduledTasks().empty() && !contexts.quests.IsPlaying() && !IsTutorialHintShown() &&
         !contexts.gameUI.PopupIsOpened() && !contexts.input.IsInputFobbiden();
}

/// Flies the camera to where the story looks at the building when it offers its looks, so that the looks tried on show
/// above the panel: the building's point "Camera", or else its own place.
void LookAt(const ObjectView& view, const std::string& objectId) {
  Contexts& contexts = Contexts::sharedInstance();
  if (!contexts.input.hasCamera() || !contexts.input.camera().value) return;
  MoveCameraToPositionAction look;
  look.TargetObjectId = objectId;
  const bool hasCameraPoint = std::ranges::any_of(
      view.Points, [](const Ref<LocalPoint>& point) { return point && point->IsCalled(kCameraPoint); });
  if (hasCameraPoint) look.LocalPointId = kCameraPoint;
  contexts.MoveCameraToPoint(look, kKeepZoom);
}

void ShowHud(bool isShown) {
  const GameUIContext& ui = Contexts::sharedInstance().gameUI;
  if (ui.hasGameUIView()) ui.gameUIView().value->Play(isShown, false, false);
}

}  // namespace

void ObjectClickView::Init(BuildingsEntity& /*buildingEntity*/) {
  const bool isSubscribed = static_cast<bool>(_link);
  _link = GetNode().GetInParents<BuildingEntityLink>();
  const auto* trigger = GetNode().Get<ObservableLongPointerDownTrigger>();
  if (!trigger || isSubscribed) return;
  trigger->OnLongPointerDownAsObservable().Subscribe(this, {.onNext = [this] { OnLongTap(); }});
}

bool ObjectClickView::CanClick() const {
  const BuildingsEntity* building = Building();
  return building && (isForceClick || !building->buildingView().value->IsDefault());
}

bool ObjectClickView::CanLongTap() const {
  const BuildingsEntity* building = Building();
  return building && !building->buildingView().value->IsDefault() && building->building().value;
}

void ObjectClickView::BounceEffect() {
  Node& node = index < 0 ? GetNode() : Building()->buildingView().value->GetNode().Child(index);
  TweenSequence(node)
      .Append(Tweens::Scale(node, TweenAxis::Y, kBounceScale, kBounceSeconds))
      .Append(Tweens::Scale(node, TweenAxis::Y, 1, kBounceSeconds));
}

void ObjectClickView::StopInteractions() {
  std::vector<std::string> ids;
  if (const ObjectView* view = GetNode().GetInParents<ObjectView>()) {
    for (const Ref<ObjectClickView>& trigger : view->Triggers) {
      if (trigger) ids.push_back(trigger->SceneObjectId);
    }
  }
  if (std::ranges::find(ids, SceneObjectId) == ids.end()) ids.push_back(SceneObjectId);

  const auto characters = Contexts::sharedInstance().characters.Group(CharactersMatcher::CurrentAction()).Entities();
  for (CharactersEntity& character : characters) {
    AIEntity* action = character.currentAction().value.Get();
    if (!action || !action->hasActionDescription()) continue;
    const auto* composite = dynamic_cast<const CompositeActionDescription*>(action->actionDescription().value.get());
    if (composite && TargetsAny(*composite, ids)) StopCharacter(character, *action);
  }
}

void ObjectClickView::OnPointerUp(const PointerEvent& event) {
  if (!CanClick() || std::exchange(_isLongTap, false)) return;
  // A pan or a pinch that began on the building is no tap.
  if (event.hasStrayed || event.isCancelled || !IsInActiveScene()) return;

  Log::Message("Click on " + SceneObjectId);
  Contexts::sharedInstance().input.Click(SceneObjectId);
  BounceEffect();
  // Taken up by the building systems, which open the choice at its prices. The touch area that a player taps is this
  // one, on a child of the building: one on the building's own node would open the choice as the finger lands, before
  // it is known whether the finger pans the town or presses long.
  if (!CanLongTap() || !IsTownFree()) return;
  Building()->SetClick(true);
  LookAtBuilding();
}

void ObjectClickView::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("SceneObjectId", SceneObjectId, SceneObjectAttribute{});
  fields("isBlockLongTapInTutorial", isBlockLongTapInTutorial);
  fields("isForceClick", isForceClick);
  fields("index", index);
}

BuildingsEntity* ObjectClickView::Building() const { return _link ? _link->Entity.Get() : nullptr; }

bool ObjectClickView::IsInActiveScene() const {
  const PlayerDataContext& player = Contexts::sharedInstance().playerData;
  return player.hasActiveScene() && player.activeScene().value == GetNode().GetScene()->Name();
}

void ObjectClickView::OnLongTap() {
  if ((isBlockLongTapInTutorial && IsTutorialHintShown()) || !CanLongTap()) return;
  GameUIEntity& panel = Contexts::sharedInstance().FindOrCreatePopup(kPanelName);
  if (!IsChoiceAllowed(panel)) return;

  _isLongTap = true;
  BounceEffect();
  OpenChoice(panel);
  LookAtBuilding();
}

void ObjectClickView::LookAtBuilding() const {
  if (const ObjectView* view = GetNode().GetInParents<ObjectView>()) LookAt(*view, Building()->id().value);
}

void ObjectClickView::OpenChoice(GameUIEntity& panel) {
  Contexts::sharedInstance().gameUI.CloseAllPopups();
  ShowHud(false);
  // A view that is yet to be made hides it when it opens.
  if (ChoseBuildingPopup* view = PanelView(panel); view && view->CancelButton) {
    view->CancelButton->GetNode().SetActive(false);
  }
  _panel = panel;
  panel.componentAdded.RemoveAll(this);
  panel.componentAdded.Add(this, &ObjectClickView::OnPanelComponentAdded);
  panel.ReplaceBuildingReference(Building());
  Building()->SetSkipSave(true);
  panel.SetFree(true);
  panel.SetOpen(true);
  panel.SetClose(false);
  panel.SetApprove(false);
  panel.SetNoShadow(true);
  Log::MessageFormat("Start chose building: {0}", panel);
}

void ObjectClickView::OnPanelComponentAdded(const ComponentChange& change) {
  if (change.index != GameUIComponentsLookup::Approve) return;
  _panel->componentAdded.RemoveAll(this);
  // The task that asked for the choice takes it from here.
  if (!ScheduledTasks().empty()) return;
  StopInteractions();
  Log::MessageFormat("End chose building: {0}", *_panel);
  ShowHud(true);
  SceneObjectHelper::KeepChosenLook(Contexts::sharedInstance(), *Building());
}

}  // namespace ember
