/*
 * Runs one use from the first tap to the removal of the booster. `Logic` polls until `OnTap` sets
 * the flag or the use is canceled, lets `CanRepaint` check the board, and then has `DrawColors`
 * pick the two colours. The check has to come before the draw, whose loops end because of what it
 * proved. Every way out passes through `EndUse`, `BoosterFinished` and `DestroySelf`, in that
 * order.
 */
#include "puzzle/boosters/replace_booster.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine_log.h"
#include "engine/core/type_name.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/ui/effects/a_effect.h"

namespace ember {
namespace {

// Cells count from 0, so the middle lies at (size - 1) / 2; the cast keeps the half, so that a
// width of 8 would give 3.5.
const Vec3 kBoardMiddle{static_cast<float>(FieldAssistant::MaxWidth - 1) / 2,
                        static_cast<float>(FieldAssistant::MaxHeight - 1) / 2, 0};

/// The colour to take away, drawn among those that some plain chip on the board has, and another to paint it with.
/// There must be both: `CanRepaint` says so.
std::pair<ItemColor, ItemColor> DrawColors(const std::vector<ItemColor>& colors, const SlotManager& slots) {
  const int count = static_cast<int>(colors.size());
  // Draws again until the colour has a chip on the board. A colour that the level lists twice is
  // drawn twice as often.
  ItemColor source = colors[M3Random::Range(0, count)];
  while (slots.CountActive<SimpleChip>(source) == 0) source = colors[M3Random::Range(0, count)];
  // Compares colours, not places in the list, so a repeated entry of the source colour is refused
  // too.
  ItemColor target = colors[M3Random::Range(0, count)];
  while (target == source) target = colors[M3Random::Range(0, count)];
  return {source, target};
}

}  // namespace

bool ReplaceBooster::CanRepaint() const {
  const ember::SlotManager& slots = SlotManager();
  if (slots.CountActive<SimpleChip>() == 0) {
    EngineLog::Warning("Can't use palitra because no simple chip for repaint");
    return false;
  }
  const std::vector<ItemColor>& colors = Current()->Design().colorsToGenerate;
  // The chips on the board may all have colours that the level does not generate; then there would
  // be no source to draw.
  const bool anySource =
      std::ranges::any_of(colors, [&](ItemColor color) { return slots.CountActive<SimpleChip>(color) > 0; });
  // Comparing with the first entry is enough: Red, Red has one colour and fails, while Red, Red,
  // Blue passes.
  const bool twoColors = std::ranges::any_of(colors, [&](ItemColor color) { return color != colors.front(); });
  if (!anySource || !twoColors) {
    EngineLog::Warning("Can't use palitra because the level has no second colour for the board's chips");
    return false;
  }
  return true;
}

Routine ReplaceBooster::Logic() {
  ember::ControlAssistant& control = ControlAssistant();
  control.ChangeMode(ControlMode::Click);
  // The handler holds `this`, so it must be gone before the booster is; `BoosterFinished` takes it
  // away.
  ControlAssistant::OnTap->Add(this, [this] { OnTap(); });
  while (!_boosterConfirmed && !IsCanceled()) co_await Seconds{kPollSeconds};
  BoosterAssistant().BoosterConfirmed(Id());

  // A canceled use skips the check, and so logs no warning about the board.
  if (IsCanceled() || !CanRepaint()) {
    co_await NextFrame{};
  } else {
    const ember::SlotManager& slots = SlotManager();
    const auto [source, target] = DrawColors(Current()->Design().colorsToGenerate, slots);

    if (PalitraEffectPrefab) {
      // Over the middle of the board, which the board's folder keeps at the middle of its grid.
      Node& effect = PalitraEffectPrefab.Instantiate(FieldAssistant().SceneFolder.Get());
      effect.SetLocalPosition(kBoardMiddle);
      if (auto* painted = effect.Get<AEffect>()) painted->Repaint(target);
    }
    EngineLog::Message("Replace " + EnumName(source) + " to " + EnumName(target));
    // One cell changes per frame, and a cell's colour is read when its turn comes. The booster is
    // spent after the last of them.
    for (const auto& [position, slot] : slots.AllActive) {
      if (!slot || slot->Color() != source) continue;
      slot->Repaint(target);
      co_await NextFrame{};
    }
    BoosterAssistant().BoosterMode = PlayingMode::Gravity;
    if (IsTutorialUse()) {
      EndTutorialStep(true);
    } else {
      SpendOne();
      CountUse("Replace");
    }
    co_await NextFrame{};
  }
  EndUse(IsCanceled());
  BoosterFinished();
  // Comes last, because the steps before it still use the booster's members.
  DestroySelf();
}

void ReplaceBooster::BoosterFinished() {
  ControlAssistant::OnTap->RemoveAll(this);
  ControlAssistant().ChangeMode(ControlMode::Regular);
  _boosterConfirmed = false;
}

void ReplaceBooster::Describe(Fields& fields) {
  AMultipleUseBooster::Describe(fields);
  fields("PalitraEffectPrefab", PalitraEffectPrefab);
}

}  // namespace ember
