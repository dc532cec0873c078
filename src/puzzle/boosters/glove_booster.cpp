/*
 * Lets the player pick two cells and swaps their chips, wherever the cells lie. Clicks go through
 * `SlotClickedHandler` to `SetSlotToSwap`, which fills the two selected slots, while `Logic` looks
 * at them each frame. Once both are set, the chips are animated first, then the booster is spent,
 * and only then do the slots exchange their chips. A tutorial can narrow the choice to named cells
 * and point a finger at them.
 */
#include "puzzle/boosters/glove_booster.h"

#include <cmath>

#include "ecs/contexts.h"
#include "engine/animation/ease.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"
#include "foundation/text/localization_wrapper.h"
#include "persistence/booster_type.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/boosters/booster_confirm_panel.h"
#include "puzzle/ui/effects/pressing_finger.h"
#include "puzzle/ui/hud/info.h"
#include "social/analytics/firebase_manager.h"

namespace ember {
namespace {

/// The swapped chips bow out of each other's way by this much at the middle of the swap.
constexpr float kBend = 0.2f;
/// As the swap has always been drawn: not quite a half turn of the sine.
constexpr float kBendTurn = 3.14f;
constexpr float kFingerDrop = 0.22f;
constexpr float kFingerScale = 0.009888f;
constexpr float kFingerPressedScale = 0.00824f;

// Gives null when no tutorial limits the cells, which callers must tell apart from an empty list:
// null allows every cell, an empty list allows none.
const std::vector<Vec2i>* TutorialCells() {
  const std::optional<std::vector<Vec2i>>& cells = *Slot::interactive;
  return cells ? &*cells : nullptr;
}

}  // namespace

// The one test for both the lighting of cells and the clicks, so an unlit cell can't be chosen.
bool GloveBooster::IsDisallowed(const Slot& slotToCheck) {
  return !slotToCheck.IsActiveSlot || !slotToCheck.Gravity() || slotToCheck.IsBlockedByTutor ||
         slotToCheck.IsBlockedByContent();
}

void GloveBooster::SetConfirmText(const std::string& key) {
  BoosterConfirmPanel* panel = Info().BoosterConfirm.Get();
  if (!panel || !panel->boosterInfoText) return;
  const Ref<LocalizationWrapper>& own = Info().Localization;
  // Falls back to the shared localization when the info panel has none of its own, and shows the
  // bare key if neither exists.
  LocalizationWrapper* texts = own ? own.Get() : Contexts::sharedInstance().Localization().Get();
  panel->boosterInfoText->text = texts ? texts->GetText(key) : key;
}

Routine GloveBooster::Logic() {
  if (TutorFinger) TutorFinger->SetActive(false);
  SetConfirmText(Description);
  _targets = LightTargets([](const Slot& slot) { return !IsDisallowed(slot); });
  ember::ControlAssistant& control = ControlAssistant();
  control.OnClick.Add(this, [this](Slot& slot) { SlotClickedHandler(slot); });
  control.ChangeMode(ControlMode::Click);

  bool fingerPlaced = false;
  while (!IsCanceled()) {
    const std::vector<Vec2i>* cells = TutorialCells();
    // Checked every frame, since the tutorial may name its cells only after the booster has
    // started. The flag keeps the finger from being put back on the first cell after it has moved
    // to the second.
    if (*Slot::LockSlotManipulations && cells && !cells->empty() && !fingerPlaced) {
      PlaceFinger(cells->front());
      fingerPlaced = true;
    }
    if (_firstSelectedSlot && _secondSelectedSlot) break;
    co_await NextFrame{};
  }

  if (TutorFinger) TutorFinger->SetActive(false);
  // The finger's animation and the click handler are removed on both ways out, whether the swap
  // goes ahead or the use is cancelled.
  _pointFingerSequence.Kill();
  control.OnClick.RemoveAll(this);
  BoosterAssistant().BoosterConfirmed(Id());
  control.ChangeMode(ControlMode::Regular);

  if (!IsCanceled()) {
    // The slots keep their own chips until the animation is over; `MakeASwap` changes the board
    // afterwards.
    co_await SwapSlotsAnimation();
    Current()->Rule().BoosterUsed(BoosterType::Glove);
    SetWithBoosterAssistant();
    MakeASwap();
    BoosterAssistant().BoosterMode = PlayingMode::Gravity;
  }
  // Runs after a cancel too, so no cell stays lit or selected.
  for (const Ref<Slot>& slot : _targets) {
    if (!slot) continue;
    slot->Unlight();
    slot->UnSelect();
  }
  co_await NextFrame{};
  EndUse(IsCanceled());
}

void GloveBooster::SlotClickedHandler(Slot& slot) {
  if (IsDisallowed(slot)) return;
  // True comes back only when a pair is complete, so the two calls below are not made for a first
  // pick or an undone one.
  if (!SetSlotToSwap(slot)) return;
  ControlAssistant().GloveUse();
  MatchThreeSwapRule::SetClickTime();
}

bool GloveBooster::SetSlotToSwap(Slot& clickedSlot) {
  const std::vector<Vec2i>* cells = TutorialCells();
  // With a tutorial running, clicks outside its named cells are ignored for both picks.
  if (cells && std::ranges::find(*cells, clickedSlot.Position) == cells->end()) return false;
  Slot* first = _firstSelectedSlot.Get();

  if (!first) {
    _firstSelectedSlot = clickedSlot;
    clickedSlot.Select();
    if (AChip* chip = clickedSlot.Chip()) chip->BoosterFlashing();
    SetConfirmText(DescriptionSecond);
    // A tutorial that names a single cell has no second one to point at.
    if (*Slot::LockSlotManipulations && cells && cells->size() > 1) {
      _pointFingerSequence.Kill();
      PlaceFinger((*cells)[1]);
    }
    return false;
  }
  // A second click on the same cell takes the choice back and restores the first hint. While the
  // tutorial holds the slots locked this is refused, so the player can't step backwards.
  if (first == &clickedSlot) {
    if (*Slot::LockSlotManipulations) return false;
    if (AChip* chip = first->Chip()) chip->BoosterStopFlashing();
    first->UnSelect();
    _firstSelectedSlot = nullptr;
    SetConfirmText(Description);
    return false;
  }
  // One empty cell is allowed and the chip simply moves over. With two empty cells there is
  // nothing to swap, and the first cell stays chosen.
  if (!first->Chip() && !clickedSlot.Chip()) return false;
  if (AChip* chip = first->Chip()) chip->BoosterStopFlashing();
  first->UnSelect();
  _secondSelectedSlot = clickedSlot;
  return true;
}

Routine GloveBooster::SwapSlotsAnimation() {
  // Either chip may be missing, and either may go between frames, so both are held as references
  // and checked at each step.
  Ref<AChip> chipA = _firstSelectedSlot->Chip();
  Ref<AChip> chipB = _secondSelectedSlot->Chip();
  const Vec3 worldA = _firstSelectedSlot->GetNode().Position();
  const Vec3 worldB = _secondSelectedSlot->GetNode().Position();
  const Vec3 positionA(worldA.x, worldA.y, 0);
  const Vec3 positionB(worldB.x, worldB.y, 0);
  // The bend is across the line of travel for cells in one column or one row: sideways in a
  // column, up and down otherwise. Halfway, t is 0.5 and the sine about 1, so one chip is moved by
  // 0.2 and the other by -0.2, which keeps them 0.4 apart as they pass.
  const Vec3 direction = _firstSelectedSlot->X() == _secondSelectedSlot->X() ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
  PlaySound(kBeginSound);
  for (float progress = 0; progress < _swapDuration; progress += GameTime::Delta()) {
    const float t = ApplyEase(Ease::InOutQuad, progress / _swapDuration);
    const Vec3 bend = direction * (std::sin(t * kBendTurn) * kBend);
    if (chipA) chipA->GetNode().SetPosition(positionA + (positionB - positionA) * t + bend);
    if (chipB) chipB->GetNode().SetPosition(positionB + (positionA - positionB) * t - bend);
    co_await NextFrame{};
  }
}

void GloveBooster::MakeASwap() {
  Slot& first = *_firstSelectedSlot;
  Slot& second = *_secondSelectedSlot;
  // Both chips are read before either slot changes; otherwise the second slot could be given its
  // own chip back.
  AChip* chipA = first.Chip();
  AChip* chipB = second.Chip();
  first.SetChip(chipB);
  second.SetChip(chipA);
  // Read again from the slots, because one of them may now be empty.
  if (AChip* chip = first.Chip()) chip->SetFalling(true);
  if (AChip* chip = second.Chip()) chip->SetFalling(true);
}

// Called only for a swap that goes ahead, so a cancelled glove is neither spent nor counted.
void GloveBooster::SetWithBoosterAssistant() {
  if (IsTutorialUse()) EndTutorialStep(false);
  SpendOne();
  if (FirebaseManager* analytics = Analytics())
    analytics->SpendVirtualCurrencyRecommended(RewardType::Glove, "match3_use", 1);
  CountUse("Glove");
}

void GloveBooster::PlaceFinger(Vec2i cell) {
  if (!TutorFinger) return;
  // A tutorial cell that has no slot leaves the finger where it is.
  Slot* slot = SlotManager().All.Get(cell);
  if (!slot) return;
  TutorFinger->SetPosition(slot->GetNode().Position() + Vec3(_xOffset, -_yOffset, 0));
  AnimateTutorFinger();
}

void GloveBooster::AnimateTutorFinger() {
  if (!TutorFinger) return;
  // The running animation is stopped first, so that two of them never move the same finger.
  _pointFingerSequence.Kill();
  _pointFingerSequence = PlayPressingFinger(
      *this, *TutorFinger,
      {.Drop = kFingerDrop, .RestScale = kFingerScale, .PressedScale = kFingerPressedScale, .Seconds = _animTime});
}

void GloveBooster::Describe(Fields& fields) {
  AMultipleUseBooster::Describe(fields);
  fields("_swapDuration", _swapDuration);
  fields("_xOffset", _xOffset);
  fields("_yOffset", _yOffset);
  fields("TutorFinger", TutorFinger);
  fields("DescriptionSecond", DescriptionSecond);
  fields("_animTime", _animTime);
}

}  // namespace ember
