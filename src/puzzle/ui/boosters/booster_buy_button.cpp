/*
 * Connects a booster button to the purchase popup. Validation looks up only the references that
 * are still empty, and a click hands the button over before showing the popup.
 */
#include "puzzle/ui/boosters/booster_buy_button.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "puzzle/ui/boosters/booster_button.h"
#include "puzzle/ui/boosters/buy_booster_popup.h"

namespace ember {

void BoosterBuyButton::OnAdditionalValidate() {
  if (!BoosterButton) BoosterButton = GetNode().GetInParents<ember::BoosterButton>();
  if (!ActionButton) ActionButton = GetNode().Get<UiButton>();
  const Scene* scene = GetNode().GetScene();
  if (!Popup && scene) Popup = scene->FindFirst<BuyBoosterPopup>(Among::All);
}

void BoosterBuyButton::OnClick() {
  if (!Popup || !BoosterButton) return;
  // The labels keep the previous booster's texts and prices until this call, so it comes before
  // Show.
  Popup->SetBooster(*BoosterButton);
  Popup->Show();
}

void BoosterBuyButton::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("BoosterButton", BoosterButton);
  fields("Popup", Popup);
  fields("ActionButton", ActionButton);
}

}  // namespace ember
