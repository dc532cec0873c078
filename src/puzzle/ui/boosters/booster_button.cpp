/*
 * Shows one booster's stock and lock state and turns taps into use, purchase, cancellation or a
 * hint. OnStart subscribes to taps and inventory changes, and Refresh leads to Init, which stores
 * the Info that OnClick reads later. For ordinary use, OnClick leaves this button in the session's
 * WannaApplyBooster and opens the confirm panel. After ActivateTutorUsage, an accepted tap on an
 * unlocked booster goes to ArmForTutorial instead, which can also limit the cells that the player
 * may touch.
 */
#include "puzzle/ui/boosters/booster_button.h"

#include <string>
#include <string_view>
#include <vector>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/animation/ease.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/text/localization_wrapper.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/session/session_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/a_booster.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/ui/boosters/booster_buy_button.h"
#include "puzzle/ui/boosters/booster_confirm_panel.h"
#include "puzzle/ui/boosters/booster_panel.h"
#include "puzzle/ui/boosters/label_with_image_on_zero.h"
#include "puzzle/ui/effects/pressing_finger.h"
#include "puzzle/ui/tutorial/tutorial_manager.h"
#include "ui/prelevel/unlock_hint.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

constexpr float kWobbleScale = 1.15f;
constexpr float kWobbleGrowSeconds = 0.5f;
constexpr float kWobbleShakeDegrees = 10;
constexpr float kWobbleShakeSeconds = 0.7f;
constexpr int kWobbleVibrato = 30;
constexpr float kWobbleRandomness = 45;
constexpr int kWobbleShakes = 3;

constexpr float kFingerDrop = 20;
constexpr float kFingerScale = 1.2f;
/// The button's finger presses at the size of its art.
constexpr float kFingerPressedScale = 1;

// Null while the player has no booster data; Refresh then leaves the button as it stands.
BoosterData* Inventory() {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  return player.hasBoosterData() ? player.boosterData().value.get() : nullptr;
}

}  // namespace

const ABooster* BoosterButton::Booster() const { return Prefab ? &*Prefab : nullptr; }

void BoosterButton::OnAdditionalValidate() {
  Node& node = GetNode();
  // Each search runs only for an empty link, so links that are already set are kept.
  if (!Button) Button = node.GetInChildren<UiButton>(Among::All);
  if (!Amount) Amount = node.GetInChildren<LabelWithImageOnZero>(Among::All);
  if (!BoosterBuyButton) BoosterBuyButton = node.GetInChildren<ember::BoosterBuyButton>(Among::All);
  const Scene* scene = node.GetScene();
  // Without a scene, only the links within the button's own node are filled in.
  if (!scene) return;
  if (!SessionAssistant) SessionAssistant = scene->FindFirst<ember::SessionAssistant>(Among::All);
  if (!Localization) Localization = scene->FindFirst<LocalizationWrapper>(Among::All);
  // The texts live with the game's resources when the scene holds none of its own.
  if (!Localization) Localization = Contexts::sharedInstance().Localization();
  if (!BoosterConfirm) BoosterConfirm = scene->FindFirst<BoosterConfirmPanel>(Among::All);
}

void BoosterButton::OnStart() {
  if (IsFake) return;
  if (Button) Button->clicked.Add(this, [this] { OnClick(); });
  // If the buy button uses the same control as this button, a second handler would run OnClick
  // twice for one tap, so it is skipped.
  if (BoosterBuyButton && BoosterBuyButton->ActionButton && BoosterBuyButton->ActionButton != Button) {
    BoosterBuyButton->ActionButton->clicked.Add(this, [this] { OnClick(); });
  }
  BoosterData::OnValueChanged->Add(this, [this] { HideApplying(); });
  Contexts::sharedInstance().playerData.Group(PlayerDataMatcher::BoosterData()).updated.Add(this, [this](auto&, auto&) {
    Refresh();
  });
  _listening = true;
  Refresh();
}

void BoosterButton::OnDestroy() {
  // The flag is set only at the end of the subscribing in OnStart, so a fake button, or one
  // destroyed before it started, has nothing to remove.
  if (!_listening) return;
  BoosterData::OnValueChanged->RemoveAll(this);
}

void BoosterButton::OnUpdate() {
  if (_timeOut > 0) _timeOut -= GameTime::Delta();
  // Only a tap starts the count again.
  if (_timeOut <= 0) SetWantsPhase(TickPhase::Update, false);
}

void BoosterButton::Refresh() {
  if (BoosterData* inventory = Inventory()) Init(*inventory);
}

void BoosterButton::Init(const BoosterData& boosterData) {
  // This happens on each refresh, including one set off by a stock change during tutorial mode;
  // the mode itself stays on.
  if (TutorFinger) TutorFinger->SetActive(false);
  const ABooster* booster = Booster();
  if (!booster) {
    GetNode().SetActive(false);
    return;
  }
  // OnClick works from this stored Info. While it is empty, a tap is treated like one on a locked
  // booster.
  Info = const_cast<BoosterData&>(boosterData).GetInfo(booster->Id());
  GetNode().SetActive(true);
  const int stock = Info->Amount.Data();
  // A locked booster with stock left keeps its buy button; it is hidden only when the booster is
  // locked and the stock is 0.
  if (BoosterBuyButton) BoosterBuyButton->GetNode().SetActive(Info->IsUnlocked || stock > 0);
  if (BoosterIcon) {
    BoosterIcon->color = Info->IsUnlocked ? BoosterEnabledColor : BoosterDisabledColor;
    // A locked booster also loses its colours, so that it reads as out of reach at a glance.
    BoosterIcon->isGrey = !Info->IsUnlocked;
  }
  if (Amount) Amount->SetAmount(stock);
}

void BoosterButton::HideApplying() {
  if (!IsFake) Refresh();
}

void BoosterButton::OnClick() {
  if (!BoosterConfirm || !BoosterConfirm->boosterPanel || !BoosterConfirm->boosterPanel->IsActiveBoostersPanel())
    return;
  // Two limits apply: _timeOut belongs to this button, while the click time is kept by the swap
  // rule and so is shared with its other users.
  if (_timeOut > 0 || !MatchThreeSwapRule::IsClickTimeAllow()) return;
  MatchThreeSwapRule::SetClickTime();

  ember::BoosterAssistant& runner = BoosterAssistant();
  if (runner.BoosterPanel) runner.BoosterPanel->ClearBoosterHintAnimations();
  MusicPlayer::Play("ButtonTap");

  // A locked booster leaves before the button's own delay starts and before ClickedButton is
  // raised, so listeners hear nothing and only the shared click time limits how soon the hint can
  // be asked for again.
  if (!Info || !Info->IsUnlocked) {
    ShowUnlockHint();
    return;
  }
  _timeOut = kTapDebounce;
  // OnUpdate switches this phase off when the count runs out. Without switching it on again here,
  // _timeOut would never fall and the button would refuse later taps.
  SetWantsPhase(TickPhase::Update, true);
  ClickedButton.Raise();

  // Tutorial mode is tested before the stock, so the tutorial can arm a booster even at a stock of
  // 0.
  if (_tutorMode) {
    ArmForTutorial();
    return;
  }
  // Which booster is active is not compared, so a tap on another booster's button also just
  // cancels and does not start that one.
  if (runner.BoosterMode) {
    runner.Cancel();
    return;
  }
  if (Info->Amount.Data() <= 0) {
    if (BoosterBuyButton) BoosterBuyButton->OnClick();
    return;
  }
  SessionInfo* session = Current();
  if (!session) return;
  session->WannaApplyBooster = this;
  // The panel receives its booster before it is shown. False marks ordinary use; ArmForTutorial
  // passes true.
  BoosterConfirm->GrabBoosterInfo(*this, false);
  BoosterConfirm->GetNode().SetActive(true);
}

void BoosterButton::ArmForTutorial() {
  SessionInfo* session = Current();
  // Without a session the method leaves with tutorial mode still on, so a later tap can try again.
  if (!session) return;
  session->WannaApplyBooster = this;
  BoosterAssistant().tutorUsage = true;
  BoosterConfirm->GrabBoosterInfo(*this, true);
  BoosterConfirm->GetNode().SetActive(true);
  // The mode covers one use; the next accepted tap follows the ordinary path.
  _tutorMode = false;
  _pointFingerSequence.Kill();
  if (TutorFinger) TutorFinger->SetActive(false);
  OpenCellsForTutorial();
}

void BoosterButton::OpenCellsForTutorial() {
  ember::TutorialManager& tutorial = TutorialManager();
  tutorial.ShowTutorMessage(false);
  ember::SlotManager& slots = SlotManager();
  const TutorialManager::DetailedUnlockInfo* info = tutorial.GetBoosterUnlockInfo(LevelAssistant::NumberInPlay());
  // With no finger movement to show, the player is not guided to particular cells, so the tutorial
  // block is lifted from all slots.
  if (!info || !info->showFingerAnimation) {
    slots.BlockAllSlotsForTutor(false);
    return;
  }
  tutorial.ShowMoveHelp(info->moveFingerFrom, info->moveFingerTo);
  // All slots are blocked first and the chosen ones opened below; in the reverse order this call
  // would close them again.
  slots.BlockAllSlotsForTutor(true);
  std::vector<Vec2i> open;
  // With a finger path from (2,3) to (2,4), Glove opens both cells, while Zivaver and Sling open
  // only (2,3). Other types open none.
  switch (info->type) {
    case BoosterType::Zivaver:
    case BoosterType::Sling:
      open = {info->moveFingerFrom};
      break;
    case BoosterType::Glove:
      open = {info->moveFingerFrom, info->moveFingerTo};
      break;
    default:
      break;
  }
  for (const Vec2i& cell : open) {
    // A cell without a slot is passed over.
    if (Slot* slot = slots.All.Get(cell)) slot->IsBlockedByTutor = false;
  }
}

void BoosterButton::ShowUnlockHint() {
  if (!hint) return;
  Node& bubble = *hint;
  // The running hint is stopped and hidden first, so a repeated tap restarts the bubble instead of
  // letting two sequences drive it at once.
  _hintSequence.Kill();
  UnlockHint::Hide(bubble);
  bubble.SetActive(true);
  if (Localization && hintText) {
    hintText->text = LocalizationWrapper::WithNumber(Localization->GetText(_unavailableTextLocalizationKey, "GUI"),
                                                     boosterUnlockLvl);
  }
  _hintSequence = UnlockHint::Play(*this, bubble);
}

void BoosterButton::HintAnimation() {
  if (!BoosterIcon) return;
  // This also puts the icon back to scale 1 and angle 0, so a hint that interrupts another does
  // not start from a half-grown or tilted icon.
  KillAnimation();
  Node& icon = BoosterIcon->GetNode();
  _randomBoosterAnimationSequence =
      TweenSequence(*this)
          .Append(Tweens::Scale(icon, kWobbleScale, kWobbleGrowSeconds))
          .Append(Tweens::ShakeAngle(icon, kWobbleShakeDegrees, kWobbleShakeSeconds, kWobbleVibrato, kWobbleRandomness)
                      .Looped(kWobbleShakes))
          .Append(Tweens::Scale(icon, 1, kWobbleGrowSeconds));
}

void BoosterButton::KillAnimation() {
  // The sequence is killed before the reset, since a running tween would overwrite the restored
  // scale and angle.
  _randomBoosterAnimationSequence.Kill();
  if (BoosterIcon) {
    BoosterIcon->GetNode().SetLocalScale(1);
    BoosterIcon->GetNode().SetLocalAngle(0);
  }
}

void BoosterButton::ActivateTutorUsage() {
  // The mode is set even when there is no finger to animate, so the next tap is still handled as
  // the tutorial's.
  _tutorMode = true;
  AnimateTutorFinger();
}

void BoosterButton::AnimateTutorFinger() {
  if (!TutorFinger) return;
  // An earlier sequence is ended first, or two would move the same finger.
  _pointFingerSequence.Kill();
  _pointFingerSequence = PlayPressingFinger(
      *this, *TutorFinger,
      {.Drop = kFingerDrop, .RestScale = kFingerScale, .PressedScale = kFingerPressedScale, .Seconds = _animTime});
}

// Info, _tutorMode and the tap delay are not described, because they are run-time state that Init,
// ActivateTutorUsage and OnClick set.
void BoosterButton::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("SessionAssistant", SessionAssistant);
  fields("BoosterConfirm", BoosterConfirm);
  fields("Localization", Localization);
  fields("Button", Button);
  fields("Amount", Amount);
  fields("Prefab", Prefab);
  fields("BoosterBuyButton", BoosterBuyButton);
  fields("TutorFinger", TutorFinger);
  fields("hint", hint);
  fields("hintText", hintText);
  fields("BoosterIcon", BoosterIcon);
  fields("BoosterEnabledColor", BoosterEnabledColor);
  fields("BoosterDisabledColor", BoosterDisabledColor);
  fields("IsFake", IsFake);
  fields("_animTime", _animTime);
  fields("_unavailableTextLocalizationKey", _unavailableTextLocalizationKey);
  fields("boosterUnlockLvl", boosterUnlockLvl);
}

}  // namespace ember
