#include "puzzle/boosters/riddle_booster.h"

#include "engine/core/engine_log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/ui/hud/info.h"

namespace ember {

Routine RiddleBooster::Logic() {
  _targets.clear();
  for (const auto& [position, slot] : SlotManager().AllActive) {
    if (slot && dynamic_cast<const SimpleChip*>(slot->Chip()) && ItemColorUtils::IsPhysicalColor(slot->Color()) &&
        !slot->Block && !slot->Cover) {
      _targets.emplace_back(slot);
    }
  }
  ControlAssistant().ChangeMode(ControlMode::Click);
  ControlAssistant::OnTap->Add(this, [this] { OnTap(); });
  while (!_boosterConfirmed && !IsCanceled()) co_await Seconds{kPollSeconds};
  BoosterAssistant().BoosterConfirmed(Id());

  if (IsCanceled()) {
    co_await NextFrame{};
  } else {
    // Only a bomb that flies is paid for: without a free cell or a bomb to fly the booster stays in the stock.
    bool placed = false;
    if (!_targets.empty()) {
      const Ref<Slot> target = M3Random::RandomElement(_targets);
      AChip* bomb = Content().Emit<AChip>(kBombName);
      if (bomb && target) {
        ASlotContent::Repaint(*bomb, M3Random::RandomElement(ItemColorUtils::PhysicalColors()));
        const Node* start = Info().RiddleBoosterStart.Get();
        _flying.Launch(*bomb, start ? start->Position() : Vec3(0, 0, 0), *target, Flight);
        placed = true;
      } else if (!bomb) {
        EngineLog::Warning("The puzzle's catalogue has no riddle bomb");
      }
      std::erase(_targets, target);
    }
    if (placed) {
      if (IsTutorialUse()) {
        EndTutorialStep(true);
      } else {
        SpendOne();
        CountUse("Riddle");
      }
      PlaySound(kUsedSound);
      while (_flying.AnyFlying()) co_await NextFrame{};
    }
    BoosterAssistant().BoosterMode = PlayingMode::Gravity;
    co_await NextFrame{};
  }
  EndUse(IsCanceled());
  BoosterFinished();
  DestroySelf();
}

void RiddleBooster::BoosterFinished() {
  ControlAssistant::OnTap->RemoveAll(this);
  ControlAssistant().ChangeMode(ControlMode::Regular);
  _boosterConfirmed = false;
}

void RiddleBooster::Describe(Fields& fields) {
  AMultipleUseBooster::Describe(fields);
  fields("Percent", Flight.Percent);
  fields("Power", Flight.Power);
  fields("FlyTime", Flight.FlyTime);
  fields("TrailEffect", Flight.TrailEffect);
  fields("HitEffect", Flight.HitEffect);
  fields("ForegroundLayer", Flight.ForegroundLayer);
  fields("RegularLayer", Flight.RegularLayer);
}

}  // namespace ember
