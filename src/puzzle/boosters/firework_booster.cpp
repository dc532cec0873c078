/*
 * Waits for a tap on a lit cell, then hits every target cell of the tapped colour. `OnClick` only
 * stores the cell, and the polling loop in `Logic` decides whether it counts. If an effect can't
 * be made, the hits are dealt directly, so the result on the board doesn't depend on the visuals.
 */
#include "puzzle/boosters/firework_booster.h"

#include <memory>

#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/ui/effects/strike_effect.h"
#include "puzzle/ui/layout/game_camera.h"

namespace ember {
namespace {

/// Where the rocket rises from, below and to the left of its burst.
const Vec3 kRocketRise{4, 12, 0};

}  // namespace

void FireworkBooster::OnClick(Slot& slot) { _slot = slot; }

// Forgets the cell of the previous use, which could otherwise end the wait in `Logic` before the
// player has tapped.
void FireworkBooster::Initialize() {
  _slot = nullptr;
  AMultipleUseBooster::Initialize();
}

Routine FireworkBooster::Logic() {
  // Only cells with a physical colour are lit, and the same list later decides which taps are
  // accepted. A tap elsewhere is stored but leaves the loop waiting.
  std::vector<Ref<Slot>> targets =
      LightTargets([](const Slot& slot) { return ItemColorUtils::IsPhysicalColor(slot.Color()); });
  ember::ControlAssistant& control = ControlAssistant();
  control.ChangeMode(ControlMode::Click);
  control.OnClick.Add(this, [this](Slot& slot) { OnClick(slot); });
  while (!Contains(targets, _slot.Get()) && !IsCanceled()) co_await Seconds{kPollSeconds};

  control.ChangeMode(ControlMode::Regular);
  control.OnClick.RemoveAll(this);
  UnlightTargets(targets);
  // The confirm panel hides once the booster no longer waits, as after every other booster.
  BoosterAssistant().BoosterConfirmed(Id());
  // Checked before the booster is spent, so a cancelled use costs nothing, even if a cell was
  // tapped as well.
  if (IsCanceled()) {
    EndUse(true);
    co_return;
  }

  SpendOne();
  // The colour is read once before anything is hit, because the tapped cell is itself among the
  // targets. Cells that have gone or have another colour are then dropped from the list.
  const ItemColor color = _slot->Color();
  std::erase_if(targets, [color](const Ref<Slot>& slot) { return !slot || slot->Color() != color; });

  auto* rocket = rocketEffect ? Content().Emit<RocketEffect>(rocketEffect.Root().name) : nullptr;
  if (rocket) {
    const Vec3 camera = GameCamera().GetNode().Position();
    const float x = M3Random::Range(-kBurstSpread, kBurstSpread);
    const float y = M3Random::Range(-kBurstSpread, kBurstSpread);
    const Vec3 burst(camera.x + x, camera.y + y, 0);
    // The rocket starts 4 to the left of its burst and 12 below it: a burst at (1, 1) starts from
    // (-3, -11).
    rocket->GetNode().SetPosition(burst - kRocketRise);
    rocket->SetTarget(burst);
    // The callback and the waiting routine share this flag; the routine goes on only once the
    // rocket has arrived.
    auto reached = std::make_shared<bool>(false);
    rocket->onReach = [reached] { *reached = true; };
    rocket->Play();
    co_await WaitUntil([&reached] { return *reached; });
    const Vec3 from = rocket->GetNode().Position();
    for (const Ref<Slot>& target : targets) {
      auto* strike = strikeEffect ? Content().Emit<StrikeEffect>(strikeEffect.Root().name) : nullptr;
      if (!strike) {
        // This cell has no strike to carry the hit, so it is hit at once while the others wait for
        // theirs.
        target->HitAndScore();
        continue;
      }
      strike->GetNode().SetPosition(from);
      strike->Repaint(color);
      strike->SetTarget(target->GetNode());
      // The hit lands when the strike arrives, and the cell is checked again because it may have
      // gone during the flight.
      strike->onReach = [target] {
        if (target) target->HitAndScore();
      };
      strike->Play();
    }
  } else {
    for (const Ref<Slot>& target : targets) target->HitAndScore();
  }
  RaiseMatchDate();
  EndUse(false);
}

void FireworkBooster::Describe(Fields& fields) {
  AMultipleUseBooster::Describe(fields);
  fields("rocketEffect", rocketEffect);
  fields("strikeEffect", strikeEffect);
}

}  // namespace ember
