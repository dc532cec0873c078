/*
 * Waits for a tap on one of the lit cells, plays the effect over it, and strikes when the effect's
 * time is up. `OnClick` just stores the tapped cell; the loop in `Logic` judges it through
 * `HasTarget`. The use is paid for before the strike. A canceled use skips effect, payment and
 * strike, but shares the clean-up at the end.
 */
#include "puzzle/boosters/slingshot_booster.h"

#include "ecs/contexts.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "persistence/booster_type.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/features/bombs/i_bomb.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "social/analytics/firebase_manager.h"

namespace ember {
namespace {

// The tapped cell and its eight neighbours; it sizes the list, and cells at the edge of the board
// leave it shorter.
constexpr int kStruckCells = 9;

// Dates the top content back, so that it does not count as newly made when the strike comes. An
// empty cell is left as it is.
void MakeOld(Slot& slot) {
  if (ASlotContent* top = slot.CurrentContent()) top->BirthDate = -1;
}

}  // namespace

// Each tap replaces the one before, so a tap on an unfit cell does no harm: the player can tap
// again.
void SlingshotBooster::OnClick(Slot& slot) { _slot = slot; }

// The cell must still exist, must not be closed by the tutorial, and must be among those that were
// lit.
bool SlingshotBooster::HasTarget() const {
  const Slot* slot = _slot.Get();
  return slot && !slot->IsBlockedByTutor && Contains(_targets, slot);
}

Routine SlingshotBooster::Logic() {
  _targets = LightTargets();
  ember::ControlAssistant& control = ControlAssistant();
  control.ChangeMode(ControlMode::Click);
  co_await Seconds{kListenDelay};
  control.OnClick.Add(this, [this](Slot& slot) { OnClick(slot); });
  while (!((HasTarget() || IsCanceled()) && MatchThreeSwapRule::IsClickTimeAllow())) co_await Seconds{kPollSeconds};

  MatchThreeSwapRule::SetClickTime();
  BoosterAssistant().BoosterConfirmed(Id());
  control.ChangeMode(ControlMode::Regular);
  // Stops listening before the effect starts, so that a tap during the wait cannot move the strike
  // to another cell.
  control.OnClick.RemoveAll(this);
  UnlightTargets(_targets);

  if (IsCanceled()) {
    co_await NextFrame{};
  } else {
    Slot& center = *_slot;
    RaiseMatchDate();
    if (EffectPrefab) {
      Node& effect = EffectPrefab.Instantiate();
      const Vec3 at = center.GetNode().Position();
      // Takes the cell's place across the board but keeps the effect's own depth.
      effect.SetPosition({at.x, at.y, effect.Position().z});
    }
    PlaySound(kBeginSound);
    co_await Seconds{EffectTime};

    if (IsTutorialUse()) {
      EndTutorialStep(true);
    } else {
      Current()->Rule().BoosterUsed(BoosterType::Sling);
      SpendOne();
      if (FirebaseManager* analytics = Analytics())
        analytics->SpendVirtualCurrencyRecommended(RewardType::Sling, "match3_use", 1);
      CountUse("Slingshot");
    }
    PlaySound(kUsedSound);
    // Asked again, because the cell may have gone while the effect played.
    if (_slot) Strike(*_slot);
    co_await NextFrame{};
  }
  _slot = nullptr;
  EndUse(IsCanceled());
  DestroySelf();
}

// Hits the neighbours first, then announces the explosion with the full list, then hits the
// centre, and at last reports the attacked cells. Listeners of `BeforeExplosion` therefore find
// the centre not yet struck.
void SlingshotBooster::Strike(Slot& center) {
  MakeOld(center);
  Project::Slots attacked;
  attacked.reserve(kStruckCells);
  attacked.push_back(&center);
  for (const Side side : SideExtension::AllSides) {
    Slot* near = center.NearSlot.Get(side);
    // Beyond the edge of the board, or over a hole, there is no neighbour to strike.
    if (!near) continue;
    MakeOld(*near);
    if (auto* bomb = dynamic_cast<IBomb*>(near->Chip())) {
      bomb->Explode();
    } else {
      near->HitAndScore(HitReason::Explosion, false);
    }
    attacked.push_back(near);
  }
  Project::BeforeExplosion->Raise(nullptr, attacked, center.Position);
  if (auto* bomb = dynamic_cast<IBomb*>(center.CurrentContent())) {
    bomb->Explode();
  } else {
    center.HitAndScore(HitReason::Explosion, false);
  }
  Project::OnAttackedSlots->Raise(attacked);
}

void SlingshotBooster::Describe(Fields& fields) {
  AMultipleUseBooster::Describe(fields);
  fields("EffectPrefab", EffectPrefab);
  fields("EffectTime", EffectTime);
}

}  // namespace ember
