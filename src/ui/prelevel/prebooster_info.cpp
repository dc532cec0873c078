/*
 * A refresh reads the booster's entry and stores, as a member pointer, the method that the next
 * tap runs, so a tap follows the last refresh. `ButtonStateCheck` and `ChooseBooster` call each
 * other: un-choosing refreshes the slot, and refreshing a marked slot un-chooses it first.
 * `setInfState` shows and hides the endless badge, whose visibility is itself the state that a
 * refresh reads. A refresh must come before `ChooseBooster` or `SpinNumbersAmount`, which use the
 * entry it fetches.
 */
#include "ui/prelevel/prebooster_info.h"

#include <algorithm>
#include <cmath>

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/assets/preferences.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/prebooster_config.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/text/localization_wrapper.h"
#include "persistence/boosters/booster_data.h"
#include "ui/prelevel/buy_prebooster_popup.h"
#include "ui/prelevel/unlock_hint.h"

namespace ember {
namespace {

constexpr Vec3 kCountPunch{0.5f, 0.5f, 0.5f};
constexpr int kCountPunchVibrato = 5;
constexpr float kCountPunchElasticity = 0.25f;
constexpr std::string_view kPlusSign = "+";

}  // namespace

void PreboosterInfo::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("_type", _type);
  fields("_activeBackground", _activeBackground);
  fields("_inactiveBackground", _inactiveBackground);
  fields("_activeColor", _activeColor);
  fields("_inactiveColor", _inactiveColor);
  fields("_boosterImage", _boosterImage);
  fields("_backgroundImage", _backgroundImage);
  fields("_actionButtonBackground", _actionButtonBackground);
  fields("_checkMark", _checkMark);
  fields("_boosterAmount", _boosterAmount);
  fields("actionButton", actionButton);
  fields("_hintText", _hintText);
  fields("_hintGameobject", _hintGameobject);
  fields("_timer", _timer);
  fields("_timerText", _timerText);
  fields("TutorInstanceId", TutorInstanceId);
  fields("tutorTextLocalizationKey", tutorTextLocalizationKey);
  fields("_unavailableTextLocalizationKey", _unavailableTextLocalizationKey);
  fields.Action("OnButtonClick", this, &PreboosterInfo::OnButtonClick);
}

// The three pre-level boosters have a key each; other types share the bare prefix.
std::string PreboosterInfo::UnshownKey(BoosterType type) {
  switch (type) {
    case BoosterType::CrossWithBombPrebooster:
    case BoosterType::RiddlePrebooster:
    case BoosterType::TwoAirplanes:
      return BoosterInfo::kUnshownPrefix + BoosterData::GetBoosterNameByType(type);
    default:
      return BoosterInfo::kUnshownPrefix;
  }
}

void PreboosterInfo::OnCreate() {
  // The badge starts hidden, so a refresh before the first `setInfState` treats the slot as having
  // no endless period.
  _timer->SetActive(false);
  actionButton->clicked.Add(this, &PreboosterInfo::OnButtonClick);
}

// The event is shared, so a purchase for one slot refreshes every enabled one.
void PreboosterInfo::OnEnable() { OnBoosterPurchased->Add(this, &PreboosterInfo::ButtonStateCheck); }

void PreboosterInfo::OnDisable() { OnBoosterPurchased->Remove(this, &PreboosterInfo::ButtonStateCheck); }

void PreboosterInfo::Init(Contexts& contexts) {
  _contexts = &contexts;
  _boosterKeyName = BoosterData::GetBoosterNameByType(_type);
  _hintSequence = {};
  ResetHint();
}

// There is no separate flag for an endless period: hiding or showing the badge node changes what
// the next refresh decides.
bool PreboosterInfo::IsTimerShown() const { return _timer->IsActiveSelf(); }

void PreboosterInfo::ShowCount(bool shown) { _boosterAmount->GetNode().SetActive(shown); }

// An unlocked entry that is already marked passes through here twice: `ChooseBooster` flips the
// mark to false and calls back, and the second pass, finding no mark, runs to the end. A locked
// entry returns early and never reaches the choice.
void PreboosterInfo::ButtonStateCheck() {
  _boosterInfo = _contexts->playerData.boosterData().value->GetInfo(_boosterKeyName, 0, false);
  _buttonClickAction = nullptr;
  BoosterInfo& info = *_boosterInfo;
  _actionButtonBackground->GetNode().SetActive(info.IsUnlocked);
  _checkMark->GetNode().SetActive(false);
  ShowCount(true);
  // `info` refers to the entry itself, so a negative count is corrected there and not just on the
  // label.
  if (info.Amount < 0) info.Amount = 0;

  if (!info.IsUnlocked) {
    _boosterImage->color = _inactiveColor;
    // Grey, as the level's own bar shows a booster that is not open yet.
    _boosterImage->isGrey = true;
    _buttonClickAction = &PreboosterInfo::ShowHint;
    // A locked booster may already be owned: its count is then shown, though a tap still only
    // explains the unlocking level.
    if (info.Amount > 0) {
      SpinNumbersAmount();
      _actionButtonBackground->GetNode().SetActive(true);
    } else {
      ShowCount(false);
      _actionButtonBackground->GetNode().SetActive(false);
    }
    return;
  }

  _backgroundImage->sprite = _inactiveBackground;
  _boosterImage->color = _activeColor;
  _boosterImage->isGrey = false;
  // The badge counts as stock: with an amount of 0 during an endless period the slot offers the
  // choice, not the purchase.
  if (info.Amount >= 1 || IsTimerShown()) {
    _buttonClickAction = &PreboosterInfo::ChooseBooster;
    // A mark left from an earlier showing is taken back: choosing again clears it and refreshes.
    if (info.WillBeUsed) return ChooseBooster();
    SpinNumbersAmount();
  } else {
    _boosterAmount->text = kPlusSign;
    _buttonClickAction = &PreboosterInfo::ShowBuyBoosterWindow;
  }
  // Must stay last: during an endless period it covers the count just written with the check mark.
  checkInfinity();
}

// A toggle, not a setter: callers that need a certain result set `WillBeUsed` to the opposite
// first. Un-choosing leaves all the drawing to the refresh.
void PreboosterInfo::ChooseBooster() {
  BoosterInfo& info = *_boosterInfo;
  info.WillBeUsed = !info.WillBeUsed;
  if (!info.WillBeUsed) return ButtonStateCheck();
  // The check mark takes the place of the count and of the badge behind it; a refresh brings both back.
  ShowCount(false);
  _actionButtonBackground->GetNode().SetActive(false);
  _backgroundImage->sprite = _activeBackground;
  _checkMark->GetNode().SetActive(true);
}

void PreboosterInfo::checkInfinity() {
  if (!IsTimerShown()) return;
  // Clearing the mark makes the toggle below always end in chosen, whatever it was before.
  _boosterInfo->WillBeUsed = false;
  ChooseBooster();
}

void PreboosterInfo::setInfState(bool completed, const std::string& formatStr) {
  // The popup's ticks may arrive before the first refresh, when there is no entry yet; a locked
  // slot shows no timer either.
  if (!_boosterInfo || !_boosterInfo->IsUnlocked) return;
  if (IsTimerShown() && completed) {
    // The period has just ended: the refresh that this starts still sees the badge, and so chooses the booster.
    _boosterInfo->WillBeUsed = true;
    ChooseBooster();
  }
  _timer->SetActive(!completed);
  _timerText->text = formatStr;
  // The button is hidden while the period runs, so the choice made for the player cannot be tapped
  // away.
  actionButton->GetNode().SetActive(completed);
}

void PreboosterInfo::OnButtonClick() {
  OnBoosterButtonClickEvent->Raise();
  // No action is set until the first refresh; the press is announced all the same.
  if (_buttonClickAction) (this->*_buttonClickAction)();
}

// With 5 owned and 2 of them not yet shown, the label runs from 3 to 5. If more are recorded as
// unshown than are owned, the start is held at 0.
void PreboosterInfo::SpinNumbersAmount() {
  const int target = _boosterInfo->Amount.Data();
  const std::string key = UnshownKey(_type);
  const int added = Prefs().GetInt(key, 0);
  const float start = static_cast<float>(std::max(target - added, 0));
  if (start == static_cast<float>(target)) {
    _boosterAmount->text = std::to_string(target);
    return;
  }

  Node& count = _boosterAmount->GetNode();
  count.SetLocalScale(1);
  // Cleared before the animation starts, so the next refresh finds nothing new and writes the
  // number at once.
  Prefs().SetInt(key, 0);
  _countUp.Kill();
  _countPunch.Kill();
  _countUp = Tweens::Between<float>(*this, start, static_cast<float>(target), kCountUpSeconds,
                                    [label = _boosterAmount](float value) {
                                      // Rounding up moves the label on as soon as the value passes
                                      // a whole number: 3.2 already reads 4, and the end value is
                                      // exactly the target.
                                      if (label) label->text = std::to_string(static_cast<int>(std::ceil(value)));
                                    })
                 .Delayed(kCountUpDelay);
  // The punch scales the parent, so whatever else lies under it jumps along with the number.
  if (Node* parent = count.Parent()) {
    _countPunch = Tweens::PunchScale(*parent, kCountPunch, kCountUpSeconds, kCountPunchVibrato, kCountPunchElasticity)
                      .Delayed(kCountUpDelay);
  }
}

void PreboosterInfo::ShowHint() {
  // Raised before this slot's own bubble starts, so a listener that resets the hints cannot cut
  // off the new one.
  OnShowHint->Raise();
  const PreboosterConfig& config = *_contexts->assets.configurableRoot().value->PreboosterConfig;
  const int unlockLevel = config.ById(_boosterKeyName).unlockLevel;
  const std::string format = _contexts->Localization()->GetText(_unavailableTextLocalizationKey, "GUI");
  _hintText->text = LocalizationWrapper::WithNumber(format, unlockLevel);

  // A repeated tap stops the running sequence first; otherwise two would scale the same bubble at
  // once.
  _hintSequence.Kill();
  _hintSequence = UnlockHint::Play(*this, *_hintGameobject);
}

void PreboosterInfo::ResetHint() {
  _hintSequence.Kill();
  UnlockHint::Hide(*_hintGameobject);
}

void PreboosterInfo::ShowBuyBoosterWindow() {
  // The popup must exist before it can be told its booster, and it is told before it opens.
  GameUIEntity& entity = _contexts->FindOrCreatePopup<BuyPreboosterPopup>();
  _contexts->GetPopup<BuyPreboosterPopup>()->SetBoosterInfo(_boosterKeyName, _type);
  entity.SetOpen(true);
}

}  // namespace ember
