/*
 * Lists the fields and actions of two star screens and runs the button that takes the player on to
 * a level. That button closes the popups, runs the stored callback and reports to analytics that
 * the player came for want of stars.
 */
#include "ui/hud/star_screens.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "social/analytics/firebase_manager.h"

namespace ember {

void EarnStarsScreenUI::Describe(Fields& fields) {
  BasePlayable::Describe(fields);
  fields("closeButton", closeButton);
  fields.Action("OnCloseButtonClick", this, &EarnStarsScreenUI::OnCloseButtonClick);
}

void StarInfoPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields.Action("OnStartMatchThree", this, &StarInfoPopup::OnStartMatchThree);
}

void StarInfoPopup::OnStartMatchThree() {
  // While buttons are blocked globally a press does nothing at all, so the callback stays in
  // place.
  if (_contexts->GlobalButtonsBlocking) return;
  _contexts->gameUI.CloseAllPopups();
  if (_clickCallback) _clickCallback();
  if (FirebaseManager* analytics = Analytics()) {
    analytics->Match3LevelInfoStart(static_cast<int>(PreBoosterBuySource::NotEnoughStars));
    analytics->PreBoosterSource = PreBoosterBuySource::NotEnoughStars;
  }
}

void StarInfoPopup::OnCloseAction() {
  // Dropped before the base class closes, so that a callback set for one showing cannot run in a
  // later one.
  _clickCallback = nullptr;
  BasePopup::OnCloseAction();
}

}  // namespace ember
