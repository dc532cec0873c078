/*
 * Shows the number and the look of the next level, and decides what a click leads to.
 * `OnAfterInjection` makes the button a level listener, and `LevelChangedHandler` then keeps the
 * label, the design and the skin in step. A click goes through its checks in order and, if none
 * stops it, ends in the level's popup or in the message that the levels have run out.
 */
#include "ui/hud/play_match3_button.h"

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/roots/resource_root.h"
#include "persistence/migration/migration_helper.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/session/m3_controller.h"
#include "social/analytics/firebase_manager.h"
#include "ui/hud/top_panel.h"
#include "ui/tutorial/tutorial_help_message_popup.h"

namespace ember {
namespace {

constexpr const char* kEndOfLevelsText = "contentBlockKey";
constexpr const char* kEndOfLevelsCharacter = "nessa_happy";

}  // namespace

void PlayMatch3Button::Describe(Fields& fields) {
  NamedPopupButton::Describe(fields);
  fields("_label", _label);
  fields("buttonBackground_simple", buttonBackground_simple);
  fields("buttonBackground_hard", buttonBackground_hard);
  fields("buttonMaterial_simple", buttonMaterial_simple);
  fields("buttonMaterial_hard", buttonMaterial_hard);
}

void PlayMatch3Button::LevelChangedHandler(int newValue) {
  _label->text = std::to_string(newValue);
  // The number comes from the argument but the design from `M3Controller`, which must already be
  // at the same level for the two to match. Without a design the button looks simple.
  _currentDesign = M3Controller::GetCurrentDesign();
  ReskinButton(_currentDesign && _currentDesign->IsHard);
}

void PlayMatch3Button::ReskinButton(bool isHard) {
  // The first image that `GetInChildren` finds takes the background, so the order of images in the
  // template matters.
  GetNode().GetInChildren<UiImage>()->sprite = isHard ? buttonBackground_hard : buttonBackground_simple;
  _label->style = isHard ? buttonMaterial_hard : buttonMaterial_simple;
}

void PlayMatch3Button::OnAfterInjection() {
  Entity->AddMatch3NumberListener(this);
  _contexts->gameUI.SetPlayMatch3Button(Entity);
  Entity->ReplaceButtonInstance(&GetNode());
}

void PlayMatch3Button::ClickAction() {
  // Comes before the other checks: while it holds, the click offers no level and does not tell of
  // the end either.
  if (MigrationHelper::IsUnSyncMoreLevels(*_contexts)) return MigrationHelper::HardMail(*_contexts);
  if (TopPanel::Of(*_contexts)->shopTutorActive) return;
  // The limit itself is excluded: with a limit of 100, level 99 is offered and level 100 brings
  // the message.
  if (Contexts::Match3Level() < _contexts->assets.resourceRoot().value->GameConfig->Match3LevelBlock()) {
    OfferLevel();
  } else {
    // Clears `Open` and sets `Close` on this button's entity, so an earlier request to open does
    // not linger beside the message.
    OnClick(false);
    TellOfTheEnd(*_contexts);
  }
}

void PlayMatch3Button::OfferLevel() {
  OnClick(true);
  // Analytics may be absent, and the level is offered all the same.
  if (FirebaseManager* analytics = Analytics()) {
    analytics->PreBoosterSource = PreBoosterBuySource::Main;
    analytics->Match3LevelInfoStart(static_cast<int>(PreBoosterBuySource::Main));
  }
  M3Controller::ShowPopup();
}

void PlayMatch3Button::TellOfTheEnd(Contexts& contexts) {
  GameUIEntity& popup = contexts.FindOrCreatePopup<TutorialHelpMessagePopup>();
  popup.SetOpen(true);
  // The message is filled in only when the popup has an instance and that instance is of this
  // class.
  if (auto* message = popup.hasInstance() ? popup.instance().value.As<TutorialHelpMessagePopup>() : nullptr) {
    message->PlaceAt(TutorHelpPosition::Center);
    message->SetCloseButton();
    message->SetText(kEndOfLevelsText);
    message->SetCharacter(contexts.SpriteManager().ById(kEndOfLevelsCharacter));
  }
}

}  // namespace ember
