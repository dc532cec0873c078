/*
 * Runs a use that needs one tap and no particular cell. Candidate cells are listed first, then the
 * routine polls two flags: one set by the tap handler, the other by a cancel. After a tap the
 * subclass's `FlyChips` draws from the list and launches chips into `_flying`, which the routine
 * watches until it is empty. Both outcomes end in the same three closing calls.
 */
#include "puzzle/boosters/a_flying_chips_booster.h"

#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

// An empty cell fails at the cast, since casting a null chip gives null. The cast also accepts
// classes derived from `SimpleChip`.
bool IsPlainTarget(const Slot& slot) {
  return dynamic_cast<const SimpleChip*>(slot.Chip()) && ItemColorUtils::IsPhysicalColor(slot.Color()) && !slot.Block &&
         !slot.Cover;
}

}  // namespace

// The target list is taken before the wait and not refreshed after the tap. Both flags are read
// every 0.1 seconds, so a tap or a cancel can take that long to be noticed.
Routine AFlyingChipsBooster::Logic() {
  CollectTargets();
  ListenForTap();
  while (!_boosterConfirmed && !IsCanceled()) co_await Seconds{kPollSeconds};
  BoosterAssistant().BoosterConfirmed(Id());

  // Tested before anything is launched, so a cancel that falls into the same poll interval as a
  // tap wins.
  if (IsCanceled()) {
    co_await NextFrame{};
  } else {
    // When nothing was launched, nothing is paid, yet the use still ends as one that was not
    // cancelled.
    if (FlyChips()) {
      PayForUse();
      while (_flying.AnyFlying()) co_await NextFrame{};
    }
    // Held over one frame because `EndUse` clears the mode again; without the wait the rule would
    // get no frame in which to see it.
    BoosterAssistant().BoosterMode = PlayingMode::Gravity;
    co_await NextFrame{};
  }
  EndUse(IsCanceled());
  BoosterFinished();
  DestroySelf();
}

// Undoes `ListenForTap`. The handler captures `this`, so it has to be removed before the object is
// destroyed.
void AFlyingChipsBooster::BoosterFinished() {
  ControlAssistant::OnTap->RemoveAll(this);
  ControlAssistant().ChangeMode(ControlMode::Regular);
  _boosterConfirmed = false;
}

Ref<Slot> AFlyingChipsBooster::TakeRandomTarget() {
  const Ref<Slot> target = M3Random::RandomElement(_targets);
  // Erasing the drawn cell keeps two chips of one use from being sent to the same place.
  std::erase(_targets, target);
  return target;
}

void AFlyingChipsBooster::Launch(AChip& chip, const Node* start, Slot& target, Ref<AChip> replaced) {
  _flying.Launch(chip, start ? start->Position() : Vec3(0, 0, 0), target, replaced, Flight);
}

void AFlyingChipsBooster::CollectTargets() {
  _targets.clear();
  for (const auto& [position, slot] : SlotManager().AllActive) {
    if (slot && IsPlainTarget(*slot)) _targets.emplace_back(slot);
  }
}

void AFlyingChipsBooster::ListenForTap() {
  ControlAssistant().ChangeMode(ControlMode::Click);
  ControlAssistant::OnTap->Add(this, [this] { OnTap(); });
}

// Called only after a launch. The tutorial's use neither lowers the stock nor raises the level's
// count, but the sound plays for both kinds.
void AFlyingChipsBooster::PayForUse() {
  if (IsTutorialUse()) {
    EndTutorialStep(true);
  } else {
    SpendOne();
    CountUse(UseCountKey());
  }
  PlaySound(kUsedSound);
}

void AFlyingChipsBooster::Describe(Fields& fields) {
  AMultipleUseBooster::Describe(fields);
  fields("Percent", Flight.Percent);
  fields("Power", Flight.Power);
  fields("FlyTime", Flight.FlyTime);
  fields("FlyCurve", Flight.FlyCurve);
  fields("TrailEffect", Flight.TrailEffect);
  fields("HitEffect", Flight.HitEffect);
  fields("ForegroundLayer", Flight.ForegroundLayer);
  fields("RegularLayer", Flight.RegularLayer);
}

}  // namespace ember
