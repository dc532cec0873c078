/*
 * Drives one booster slot by pairing its look with the method that a tap will run.
 * ButtonStateCheck reads the booster's entry, redraws the slot and stores that method in
 * _buttonClickAction, which OnButtonClick calls. ChooseBooster flips the entry's WillBeUsed mark,
 * and the visible timer node doubles as the flag for an endless period. Init has to come first,
 * since a refresh without contexts does nothing. Enabled slots also refresh when the shared
 * purchase event is raised.
 */
#include "puzzle/ui/preboosters/prebooster_info_match3.h"

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/prebooster_config.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/text/localization_wrapper.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/match3_root.h"
#include "puzzle/ui/hud/info.h"
#include "puzzle/ui/preboosters/buy_prebooster_popup_match3.h"
#include "ui/prelevel/unlock_hint.h"

namespace ember {
namespace {

constexpr std::string_view kPlusSign = "+";

void Show(const Ref<UiImage>& image, bool shown) {
  if (image) image->GetNode().SetActive(shown);
}

}  // namespace

void PreboosterInfoMatch3::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("_type", _type);
  fields("_activeBackground", _activeBackground);
  fields("_inactiveBackground", _inactiveBackground);
  fields("_boosterLocked", _boosterLocked);
  fields("_boosterImage", _boosterImage);
  fields("_backgroundImage", _backgroundImage);
  fields("_actionButtonBackground", _actionButtonBackground);
  fields("_checkMark", _checkMark);
  fields("_boosterAmount", _boosterAmount);
  fields("actionButton", actionButton);
  fields("_timer", _timer);
  fields("_timerText", _timerText);
  fields("_hintText", _hintText);
  fields("_hintGameobject", _hintGameobject);
  fields("_unavailableTextLocalizationKey", _unavailableTextLocalizationKey);
  fields.Action("OnButtonClick", this, &PreboosterInfoMatch3::OnButtonClick);
}

void PreboosterInfoMatch3::OnCreate() {
  // IsTimerShown reads this node, so hiding it means that no endless period counts as running
  // until setInfState reports one.
  if (_timer) _timer->SetActive(false);
}

// Listens only while enabled; a slot that was disabled during a purchase needs a ButtonStateCheck
// from whoever shows it again.
void PreboosterInfoMatch3::OnEnable() { OnBoosterPurchased->Add(this, &PreboosterInfoMatch3::ButtonStateCheck); }

void PreboosterInfoMatch3::OnDisable() { OnBoosterPurchased->Remove(this, &PreboosterInfoMatch3::ButtonStateCheck); }

void PreboosterInfoMatch3::Init(Contexts& contexts, Match3Root& root) {
  _contexts = &contexts;
  _match3Root = &root;
  _boosterKeyName = BoosterData::GetBoosterNameByType(_type);
  // The handle is emptied first, so ResetHint has no earlier sequence to stop and just hides the
  // hint.
  _hintSequence = {};
  ResetHint();
}

void PreboosterInfoMatch3::ButtonStateCheck() {
  if (!_contexts) return;
  _boosterInfo = _contexts->playerData.boosterData().value->GetInfo(_boosterKeyName, 0, false);
  _buttonClickAction = nullptr;
  const BoosterInfo& info = *_boosterInfo;
  Show(_actionButtonBackground, info.IsUnlocked);
  Show(_boosterImage, info.IsUnlocked);
  Show(_checkMark, false);
  if (info.IsUnlocked) {
    if (_backgroundImage) _backgroundImage->sprite = _inactiveBackground;
    // With 0 in stock the label shows "+" and a tap opens the purchase popup; with 3 it shows "3"
    // and a tap chooses the booster.
    if (info.Amount.Data() < 1) {
      if (_boosterAmount) _boosterAmount->text = kPlusSign;
      _buttonClickAction = &PreboosterInfoMatch3::ShowBuyBoosterWindow;
    } else {
      if (_boosterAmount) _boosterAmount->text = std::to_string(info.Amount.Data());
      _buttonClickAction = &PreboosterInfoMatch3::ChooseBooster;
    }
  } else {
    if (_boosterAmount) _boosterAmount->text.clear();
    if (_backgroundImage) _backgroundImage->sprite = _boosterLocked;
    _buttonClickAction = &PreboosterInfoMatch3::ShowHint;
  }
  // Has to stay last: in an endless period it draws the chosen look over the background, amount
  // and check mark set above.
  checkInfinity();
}

void PreboosterInfoMatch3::ChooseBooster() {
  if (!_boosterInfo) return;
  _boosterInfo->WillBeUsed = !_boosterInfo->WillBeUsed;
  // Taking the choice back redraws the slot through ButtonStateCheck. In an endless period that
  // refresh chooses the booster again, so the mark goes from true to false and back to true; the
  // nested call ends there because it lands on true.
  if (!_boosterInfo->WillBeUsed) return ButtonStateCheck();
  if (_boosterAmount) _boosterAmount->text.clear();
  if (_backgroundImage) _backgroundImage->sprite = _activeBackground;
  Show(_checkMark, true);
}

void PreboosterInfoMatch3::checkInfinity() {
  if (!IsTimerShown() || !_boosterInfo) return;
  // ChooseBooster is a toggle, so clearing the mark first makes it end as chosen whatever the mark
  // was before.
  _boosterInfo->WillBeUsed = false;
  ChooseBooster();
}

void PreboosterInfoMatch3::setInfState(bool completed, const std::string& formatStr) {
  // Read before the timer is switched below, since it depends on the timer still showing. Later
  // calls with completed set find the timer hidden, so they leave the player's own choice alone.
  const bool periodEnded = IsTimerShown() && completed && _boosterInfo;
  // The timer goes first: a slot whose timer still shows is chosen again by its own refresh.
  if (_timer) _timer->SetActive(!completed);
  if (periodEnded) {
    // Choosing again takes the choice back and restores the normal look.
    _boosterInfo->WillBeUsed = true;
    ChooseBooster();
  }
  if (_timerText) _timerText->text = formatStr;
  if (actionButton) actionButton->GetNode().SetActive(completed);
}

void PreboosterInfoMatch3::OnButtonClick() {
  // Null until the first refresh with contexts, so an earlier tap does nothing.
  if (_buttonClickAction) (this->*_buttonClickAction)();
}

void PreboosterInfoMatch3::ShowHint() {
  // Goes out before this slot's own hint starts, so a listener that resets hints in response does
  // not cut the new one short.
  OnShowHint->Raise();
  if (!_contexts || !_hintGameobject) return;
  const PreboosterConfig& config = *_contexts->assets.configurableRoot().value->PreboosterConfig;
  std::string text;
  if (const Ref<LocalizationWrapper> texts = _contexts->Localization()) {
    text = texts->GetText(_unavailableTextLocalizationKey, "GUI");
  }
  if (_hintText) _hintText->text = LocalizationWrapper::WithNumber(text, config.ById(_boosterKeyName).unlockLevel);

  // Stops the previous run, so that quick repeated taps do not leave two sequences animating the
  // same node.
  _hintSequence.Kill();
  _hintSequence = UnlockHint::Play(*this, *_hintGameobject);
}

void PreboosterInfoMatch3::ResetHint() {
  _hintSequence.Kill();
  if (_hintGameobject) UnlockHint::Hide(*_hintGameobject);
}

void PreboosterInfoMatch3::ShowBuyBoosterWindow() {
  if (!_match3Root) return;
  BuyPreboosterPopupMatch3* popup = _match3Root->Info().BuyPreboosterPopupMatch3.Get();
  if (!popup) return;
  // Filled before it is shown, because the popup keeps the booster and prices of its previous
  // offer.
  popup->SetBoosterInfo(_boosterKeyName, _type);
  popup->Show();
}

}  // namespace ember
