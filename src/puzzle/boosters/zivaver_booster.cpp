/*
 * Waits for a tap on a lit cell, pays for the use, and blows up a cross bomb there. `ClickHandler`
 * stores the tap and the loop in `Logic` accepts it through `HasTarget`. `Logic` then clears a
 * bomb that is already in the cell, finds the template and leaves the rest to
 * `CorrectlyCreateBomb`. Payment comes before the bomb is placed.
 */
#include "puzzle/boosters/zivaver_booster.h"

#include "engine/core/type_name.h"
#include "engine/scene/node.h"
#include "persistence/booster_type.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/features/bombs/cross_bomb.h"
#include "puzzle/features/bombs/i_bomb.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "social/analytics/firebase_manager.h"

namespace ember {

void ZivaverBooster::ClickHandler(Slot& clickedSlot) { _slot = clickedSlot; }

// Refuses a cell that is gone, closed by the tutorial or not among the lit ones; the loop then
// goes on waiting.
bool ZivaverBooster::HasTarget() const {
  const Slot* slot = _slot.Get();
  return slot && !slot->IsBlockedByTutor && Contains(_targets, slot);
}

Routine ZivaverBooster::Logic() {
  _targets = LightTargets();
  ember::ControlAssistant& control = ControlAssistant();
  control.ChangeMode(ControlMode::Click);
  control.OnClick.Add(this, [this](Slot& slot) { ClickHandler(slot); });
  while (!((HasTarget() || IsCanceled()) && MatchThreeSwapRule::IsClickTimeAllow())) co_await Seconds{kPollSeconds};

  // Later taps must not replace the accepted cell, so listening ends before anything else is done.
  control.OnClick.RemoveAll(this);
  MatchThreeSwapRule::SetClickTime();
  BoosterAssistant().BoosterConfirmed(Id());
  control.ChangeMode(ControlMode::Regular);
  UnlightTargets(_targets);
  // Read once, so that the choice of branch and the answer given to `EndUse` agree even if the
  // state changes during the waits.
  const bool canceled = IsCanceled();

  if (canceled) {
    co_await NextFrame{};
  } else {
    RaiseMatchDate();
    Current()->Rule().BoosterUsed(BoosterType::Zivaver);
    SetWithBoosterAssistant();
    if (FirebaseManager* analytics = Analytics()) {
      analytics->SpendVirtualCurrencyRecommended(RewardType::Zivaver, "match3_use", 1);
    }
    Ref<Slot> target = _slot;
    // Asks for the top content, so a bomb that lies under a block is not set off here.
    if (AChip* chip = target->Chip(); chip && dynamic_cast<IBomb*>(target->CurrentContent())) {
      chip->Hit(HitReason::Explosion, false);
      // The lambda holds its own reference to the cell, and the wait also ends if the cell itself
      // disappears.
      co_await WaitUntil([target] { return !target || !target->Chip(); });
    }
    // The plain cross, not one of the line bombs that derive from it.
    const std::function<bool(const CrossBomb&)> isPlainCross = [](const CrossBomb& bomb) {
      return TypeName(typeid(bomb)) == TypeName<CrossBomb>();
    };
    CrossBomb* reference = Content().GetPrefab<CrossBomb>(isPlainCross);
    // The cell is checked again after the wait; without it or a template, nothing is placed.
    if (reference && target) CorrectlyCreateBomb(*reference, *target);
    co_await NextFrame{};
  }
  _slot = nullptr;
  EndUse(canceled);
}

void ZivaverBooster::SetWithBoosterAssistant() {
  // A tutorial step is ended first; the use is spent and counted with or without one.
  if (IsTutorialUse()) EndTutorialStep(false);
  SpendOne();
  CountUse("Zivaver");
}

CrossBomb* ZivaverBooster::CorrectlyCreateBomb(ASlotContent& bombReference, Slot& slot) {
  ember::FieldAssistant& field = FieldAssistant();
  ASlotContent* top = slot.CurrentContent();
  // Two kinds of top content let the chip return: a block, and an ingredient chip, which is
  // recognised by the name of its type.
  const bool keepsChipUnder = dynamic_cast<ABlock*>(top) || (top && TypeName(typeid(*top)) == "IngredientChip");

  AChip* restore = nullptr;
  ItemColor restoreColor = ItemColor::Unknown;
  // Has to happen before the bomb goes in, while the cell still holds the old chip. The chip's
  // node name serves as its key in the catalogue, and what comes back later is a new chip made
  // from that template.
  if (keepsChipUnder && slot.Chip()) {
    restore = Content().GetPrefab<AChip>(slot.Chip()->GetNode().name);
    // The cell's colour is kept now, since the bomb takes the cell over; a chip without colours
    // returns as `Unknown`.
    if (restore && restore->Colored()) restoreColor = slot.Color();
  }
  ASlotContent* placed = field.Add(&bombReference, &slot, slot.Color(), true);
  if (!placed) return nullptr;
  placed->BirthDate -= 1;
  auto* bomb = dynamic_cast<CrossBomb*>(placed);
  if (!placed->Destroyable() || placed->IsDestroying()) return bomb;
  placed->Hit(HitReason::Explosion, false);
  // The chip that the block held comes back once the bomb has left the cell for its blast.
  if (keepsChipUnder && restore) {
    ASlotContent* again = field.Add(restore, &slot, restoreColor, false);
    // Starts the returned chip from its first animation, as for a chip that has just appeared.
    if (again && again->Animator) again->Animator->ResetAnimation("Awake");
  }
  return bomb;
}

}  // namespace ember
