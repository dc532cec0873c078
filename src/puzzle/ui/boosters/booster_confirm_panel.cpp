/*
 * Fills the overlay of an armed booster and moves the screen between its normal and its cancel
 * state. GrabBoosterInfo comes first and the node is activated after it, because OnEnable reads
 * the usage text's visibility that GrabBoosterInfo has set. The confirmed event then leads to
 * Hide, which brings back the bar and the pause button. Both ends call BoosterPanel::SwapPanels,
 * which is a toggle, so one GrabBoosterInfo has to be followed by one Hide.
 */
#include "puzzle/ui/boosters/booster_confirm_panel.h"

#include "ecs/contexts.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/text/localization_wrapper.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/boosters/a_booster.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/ui/boosters/booster_button.h"
#include "puzzle/ui/boosters/booster_panel.h"

namespace ember {

void BoosterConfirmPanel::OnAdditionalValidate() {
  const Scene* scene = GetNode().GetScene();
  if (!Localization && scene) Localization = scene->FindFirst<LocalizationWrapper>(Among::All);
  // The texts live with the game's resources when the scene holds none of its own.
  if (!Localization) Localization = Contexts::sharedInstance().Localization();
}

// Without a template booster the icon and text keep their old content and the usage text is
// hidden, but the panels swap all the same.
void BoosterConfirmPanel::GrabBoosterInfo(BoosterButton& button, bool tutorMode) {
  const ABooster* booster = button.Booster();
  if (booster) {
    if (boosterIcon) boosterIcon->sprite = booster->Icon;
    if (boosterInfoText && Localization) boosterInfoText->text = Localization->GetText(booster->Description);
  }
  // While a lesson holds the board the cross stays, greyed, so that the panel does not stand empty under its label.
  const bool held = tutorMode || *Slot::LockSlotManipulations;
  if (closeButton) {
    closeButton->SetActive(true);
    if (UiButton* cross = closeButton->Get<UiButton>()) cross->interactable = !held;
  }
  if (targetsCanvas) targetsCanvas->overridesSorting = true;
  if (boosterBarCanvas) boosterBarCanvas->overridesSorting = true;
  if (pauseButton) pauseButton->SetActive(false);
  if (boosterPanel) boosterPanel->SwapPanels();
  if (usageInfoText) usageInfoText->SetActive(booster && booster->useBySimpleTap);
}

void BoosterConfirmPanel::OnEnable() {
  Match3Root::OnEnable();
  BoosterAssistant::OnBoosterConfirmedEvent->Add(this, [this] { Hide(); });
  if (usageInfoText && usageInfoText->IsActive()) {
    Node& text = *usageInfoText;
    // A pulse killed by Hide may have ended between the two sizes, so the new one starts from the
    // base size. One round lasts 1.5 seconds up and 0.75 back.
    text.SetLocalScale(_defaultScale);
    usageTextScaleSequence = TweenSequence(*this)
                                 .Append(Tweens::Scale(text, _newTextScale, _scaleTextTime))
                                 .Append(Tweens::Scale(text, _defaultScale, _scaleTextTime / 2))
                                 .Endless();
  }
}

void BoosterConfirmPanel::OnDisable() {
  BoosterAssistant::OnBoosterConfirmedEvent->RemoveAll(this);
  // GrabBoosterInfo may have greyed the cross for a lesson; making it tappable here keeps that
  // state from outlasting this showing.
  if (UiButton* cross = closeButton ? closeButton->Get<UiButton>() : nullptr) cross->interactable = true;
  if (boosterPanel && boosterPanel->cancelPanelCloseButton) boosterPanel->cancelPanelCloseButton->interactable = true;
}

void BoosterConfirmPanel::Hide() {
  usageTextScaleSequence.Kill();
  // A second Hide has to stop here: SwapPanels would otherwise flip the restored bar back to the
  // cancel panel.
  if (!GetNode().IsActiveSelf()) return;
  GetNode().SetActive(false);
  if (boosterBarCanvas) boosterBarCanvas->overridesSorting = false;
  if (pauseButton) pauseButton->SetActive(true);
  if (boosterPanel) boosterPanel->SwapPanels();
}

void BoosterConfirmPanel::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("Localization", Localization);
  fields("targetsCanvas", targetsCanvas);
  fields("boosterBarCanvas", boosterBarCanvas);
  fields("boosterPanel", boosterPanel);
  fields("pauseButton", pauseButton);
  fields("boosterIcon", boosterIcon);
  fields("boosterInfoText", boosterInfoText);
  fields("usageInfoText", usageInfoText);
  fields("closeButton", closeButton);
}

}  // namespace ember
