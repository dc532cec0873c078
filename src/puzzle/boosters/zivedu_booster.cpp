#include "puzzle/boosters/zivedu_booster.h"

#include "engine/core/type_name.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/ui/hud/info.h"

namespace ember {
namespace {

bool IsPlainTarget(const Slot& slot) {
  return dynamic_cast<const SimpleChip*>(slot.Chip()) && ItemColorUtils::IsPhysicalColor(slot.Color()) && !slot.Block &&
         !slot.Cover;
}

}  // namespace

Routine ZiveduBooster::Logic() {
  _targets.clear();
  for (const auto& [position, slot] : SlotManager().AllActive) {
    if (slot && IsPlainTarget(*slot)) _targets.emplace_back(slot);
  }
  ControlAssistant().ChangeMode(ControlMode::Click);
  ControlAssistant::OnTap->Add(this, [this] { OnTap(); });
  while (!_boosterConfirmed && !IsCanceled()) co_await Seconds{kPollSeconds};
  BoosterAssistant().BoosterConfirmed(Id());

  if (IsCanceled()) {
    co_await NextFrame{};
  } else {
    const std::vector<ItemColor>& colors = Current()->Design().colorsToGenerate;
    const Node* start = Info().ZiveduBoosterStart.Get();
    for (const char* name : kFlownChips) {
      if (_targets.empty()) break;
      const Ref<Slot> target = M3Random::RandomElement(_targets);
      AChip* chip = Content().Emit<AChip>(name);
      if (chip && target) {
        if (!colors.empty()) {
          ASlotContent::Repaint(*chip, colors[M3Random::Range(0, static_cast<int>(colors.size()))]);
        }
        _flying.Launch(*chip, start ? start->Position() : Vec3(0, 0, 0), *target, Flight);
      }
      std::erase(_targets, target);
    }
    if (IsTutorialUse()) {
      EndTutorialStep(true);
    } else {
      SpendOne();
      CountUse("Zivedu");
    }
    PlaySound(kUsedSound);
    while (_flying.AnyFlying()) co_await NextFrame{};
    BoosterAssistant().BoosterMode = PlayingMode::Gravity;
    co_await NextFrame{};
  }
  EndUse(IsCanceled());
  BoosterFinished();
  DestroySelf();
}

void ZiveduBooster::BoosterFinished() {
  ControlAssistant::OnTap->RemoveAll(this);
  ControlAssistant().ChangeMode(ControlMode::Regular);
  _boosterConfirmed = false;
}

void ZiveduBooster::Describe(Fields& fields) {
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
