#include "app/town/objects/object_click_view.h"

#include "app/town/objects/scene_object_helper.h"
#include "app/town/objects/view_instance.h"
#include "ecs/contexts.h"
#include "ecs/contexts/buildings_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "foundation/input/observable_long_pointer_down_trigger.h"
#include "foundation/log.h"
#include "ui/root/game_ui_view.h"

namespace ember {
namespace {

constexpr float kBounceScale = 0.95f;
constexpr float kBounceSeconds = 0.15f;

bool IsTutorialHintShown() {
  const Ref<GameUIEntity> hint = Contexts::sharedInstance().gameUI.GetEntityWithName("TutorialHelpMessagePopup");
  return hint && hint->hasInstance() && hint->isOpen();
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
  // TODO(#6): end the composite actions that target a click view of this object, and have their characters get up.
}

void ObjectClickView::OnPointerUp(const PointerEvent& event) {
  if (!CanClick() || std::exchange(_isLongTap, false)) return;
  // A pan or a pinch that began on the building is no tap.
  if (event.hasStrayed || event.isCancelled || !IsInActiveScene()) return;

  Log::Message("Click on " + SceneObjectId);
  Contexts::sharedInstance().input.Click(SceneObjectId);
  BounceEffect();
}

void ObjectClickView::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("SceneObjectId", SceneObjectId);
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
  // TODO(#6): while tasks are scheduled, go on only if one of them waits for the panel's approve button.
  const Ref<GameUIEntity> panel = Contexts::sharedInstance().gameUI.GetEntityWithName("ChoseBuildingPopup");
  if (!panel) return;

  _isLongTap = true;
  BounceEffect();
  OpenChoice(*panel);
}

void ObjectClickView::OpenChoice(GameUIEntity& panel) {
  Contexts::sharedInstance().gameUI.CloseAllPopups();
  ShowHud(false);
  // TODO(#6): hide the panel's cancel button.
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
  // TODO(#6): leave the rest to the task while any is scheduled.
  StopInteractions();
  Log::MessageFormat("End chose building: {0}", *_panel);
  ShowHud(true);
  SceneObjectHelper::KeepChosenLook(Contexts::sharedInstance(), *Building());
}

}  // namespace ember
