#include "ui/building_choice/chose_building_popup.h"

#include "app/town/objects/scene_object_helper.h"
#include "ecs/contexts.h"
#include "ecs/contexts/buildings_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "engine/scene/scene_fields.h"
#include "social/analytics/firebase_manager.h"
#include "ui/building_choice/building_option_toggle.h"
#include "ui/buttons/base_button.h"

namespace ember {

void ChoseBuildingPopup::SetDefault() {
  if (BuildingOptionToggles.empty() || !BuildingOptionToggles.front()) return;
  if (const Ref<GameUIEntity>& toggle = BuildingOptionToggles.front()->Entity) toggle->SetClick(true);
}

void ChoseBuildingPopup::ResetEntityState() {
  if (!Entity) return;
  GameUIEntity& entity = *Entity;
  // The blocker is made at every opening, with a building or without, and must never outlive the panel.
  if (entity.hasInputEntityReference()) {
    if (const Ref<InputEntity>& blocker = entity.inputEntityReference().value) blocker->Destroy();
    entity.RemoveInputEntityReference();
  }
  if (!entity.hasBuildingReference()) return;
  // Closed neither by approving nor by cancelling, as by the back key: a look that was not paid for must not stay.
  if (const Ref<BuildingsEntity>& building = entity.buildingReference().value) {
    SceneObjectHelper::RestorePreviousLook(*_contexts, *building);
  }
  if (CancelButton) CancelButton->GetNode().SetActive(true);
  entity.SetApprove(false);
  entity.SetCancel(false);
  entity.SetFree(false);
  entity.RemoveBuildingReference();
}

void ChoseBuildingPopup::InjectPrefab(GameUIEntity& entity) {
  Contexts::sharedInstance().gameUI.MarkChoseBuildingPopup(entity, *this);
}

void ChoseBuildingPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("BuildingOptionToggles", BuildingOptionToggles);
  fields("ApproveButton", ApproveButton);
  fields("CancelButton", CancelButton);
}

void ChoseBuildingPopup::DoAwake() {
  if (ApproveButton) ApproveButton->Clicked.Add(this, &ChoseBuildingPopup::OnApproveClick);
  if (CancelButton) CancelButton->Clicked.Add(this, &ChoseBuildingPopup::OnCancelClick);
}

// Both replace the base's actions: the panel makes no sound and is not announced.
void ChoseBuildingPopup::OnOpenAction() {
  Entity->ReplaceInputEntityReference(_contexts->input.CreateInputBlocker());
  if (CancelButton) CancelButton->GetNode().SetActive(!Entity->isFree());
}

void ChoseBuildingPopup::OnCloseAction() { ResetEntityState(); }

void ChoseBuildingPopup::OnApproveClick() {
  Entity->SetApprove(true);
  if (!Entity->hasBuildingReference() || !Entity->buildingReference().value) return;
  if (FirebaseManager* analytics = Analytics())
    analytics->ChangeDecoration(Entity->buildingReference().value->id().value);
}

void ChoseBuildingPopup::OnCancelClick() { Entity->SetCancel(true); }

}  // namespace ember
