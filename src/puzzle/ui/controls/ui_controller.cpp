#include "puzzle/ui/controls/ui_controller.h"

#include "engine/animation/tweens/tweens.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas_group.h"
#include "puzzle/board/project.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/popups/popup.h"
#include "ui/popups/base_popup.h"

namespace ember {
namespace {

constexpr std::string_view kShopPopup = "Shop";

}  // namespace

void UIController::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("_goldPanel", _goldPanel);
  fields("_characterTransform", _characterTransform);
}

void UIController::OnStart() {
  Project::OnLevelWin->Add(this, &UIController::LevelCompleteHandler);
  BasePopup::Opened->Add(this, &UIController::BasePopupOpened);
  BasePopup::Closed->Add(this, &UIController::BasePopupClosed);
  Popup::Opened->Add(this, &UIController::PopupOpened);
  Popup::Closed->Add(this, &UIController::PopupClosed);
}

void UIController::OnDestroy() {
  Project::OnLevelWin->RemoveAll(this);
  BasePopup::Opened->RemoveAll(this);
  BasePopup::Closed->RemoveAll(this);
  Popup::Opened->RemoveAll(this);
  Popup::Closed->RemoveAll(this);
}

bool UIController::IsShop(const BasePopup& popup) { return popup.GetNode().name == kShopPopup; }

// The shop is not counted unless it hides the display, yet it still covers the coins: it shows its own balance, and
// the panel, which sorts above every popup, would sit on its ribbon.
void UIController::BasePopupOpened(BasePopup& popup) {
  if (popup.IsHidingHood()) return Opened(IsShop(popup));
  if (IsShop(popup)) ShopOpened();
}

void UIController::BasePopupClosed(BasePopup& popup) {
  if (popup.IsHidingHood()) return Closed();
  if (IsShop(popup)) UpdateUI();
}

void UIController::PopupOpened(Popup&) { Opened(false); }

void UIController::PopupClosed(Popup&) { Closed(); }

void UIController::Opened(bool isShop) {
  ++openedPopups;
  if (isShop) return ShopOpened();
  UpdateUI();
}

void UIController::ShopOpened() {
  SetCharacterInFront(false);
  GoldPanelFading(false, false);
}

void UIController::Closed() {
  --openedPopups;
  UpdateUI();
}

void UIController::UpdateUI() {
  if (openedPopups < 1) openedPopups = 0;
  SetCharacterInFront(openedPopups > 0);
  GoldPanelFading(openedPopups > 0, false);
}

void UIController::SetCharacterInFront(bool inFront) {
  if (inFront == isCharacterInFront || !_characterTransform) return;
  isCharacterInFront = inFront;
  Vec3 position = _characterTransform->LocalPosition();
  position.z = inFront ? kFrontZ : kDefaultZ;
  _characterTransform->SetLocalPosition(position);
}

void UIController::GoldPanelFading(bool state, bool instant) {
  if (!_goldPanel) return;
  CanvasGroup& panel = *_goldPanel;
  const float seconds = instant ? 0 : kFadeSeconds;
  // A fade the other way may still be running and would undo this one as it ends: a fade out just begun still reads
  // alpha 1, so a fade in would be skipped and the panel hidden once the fade out is done.
  Tweens::Kill(panel);
  if (state) {
    if (panel.alpha == 1) return;
    panel.GetNode().SetActive(true);
    Tweens::Fade(panel, 1, seconds);
  } else {
    if (panel.alpha == 0) return;
    Tweens::Fade(panel, 0, seconds).WhenDone(this, [group = _goldPanel] {
      if (group) group->GetNode().SetActive(false);
    });
  }
}

void UIController::LevelCompleteHandler(LevelRule&) {
  SetCharacterInFront(true);
  if (_characterTransform) Tweens::Scale(*_characterTransform, kWinScale, kWinScaleSeconds).Eased(Ease::InSine);
  GoldPanelFading(false, false);
}

}  // namespace ember
