/*
 * Runs a colour bomb's effect over the whole board. Prepare emits the effect from the first chip,
 * places it and uses that chip up; Destroying gathers the active cells, lets the effect's routine
 * hit them and then sends the rule to Gravity. The effect and the entry in the rule's activity
 * list are given up either there or in OnKill.
 */
#include "puzzle/rules/mixes/kill_everything_mix.h"

#include <algorithm>

#include "engine/core/engine_log.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/bombs/puzzle_effect.h"
#include "puzzle/features/bombs/riddle_bomb.h"
#include "puzzle/rules/pipeline/level_rule.h"

namespace ember {

void KillEverythingMix::Prepare(AChip* firstChip, AChip* secondChip) {
  _effect = nullptr;
  invokeSlot = nullptr;
  _slots.clear();
  auto* riddleBomb = dynamic_cast<RiddleBomb*>(firstChip);
  if (!riddleBomb || !riddleBomb->PuzzleEffect) {
    // Without a colour bomb's effect there is nothing to run; the swap rule takes the mix back.
    EngineLog::Error("A whole-board mix needs a colour bomb as its first chip");
    return;
  }
  _effect = Content().Emit<PuzzleEffect>(&riddleBomb->PuzzleEffect.Root(), true);
  if (!_effect) return;
  // With no second chip the effect starts from the first one.
  AChip* placeOf = secondChip ? secondChip : firstChip;
  _effect->GetNode().SetPosition(placeOf->GetNode().Position());
  // The cell is read before the first chip is killed, because that chip may be the one giving the
  // place.
  invokeSlot = placeOf->GetSlot();
  firstChip->Kill();
}

Routine KillEverythingMix::Destroying() {
  for (const auto& [position, slot] : SlotManager().AllActive) _slots.emplace_back(slot.Get());
  SessionInfo* session = Current();
  Ref<ALiveContent> self(this);
  // The board is busy for as long as the wave runs, though the rule does not leave its wait.
  if (session) session->Rule().BeforePlayerMoveContentActivity.emplace_back(this);
  co_await PuzzleEffect::KillTargets(ItemColor::Unknown, _effect, _slots, invokeSlot);
  if (_effect) _effect->Kill();
  // Cleared so that OnKill does not kill the effect a second time.
  _effect = nullptr;
  if (session) {
    std::erase(session->Rule().BeforePlayerMoveContentActivity, self);
    // Process still holds its gravity lock here and lets go once this routine has returned.
    session->Rule().Mode = PlayingMode::Gravity;
  }
}

void KillEverythingMix::OnKill() {
  if (SessionInfo* session = Current()) {
    // Covers a mix killed in mid-wave, whose entry would otherwise keep the board busy.
    std::erase_if(session->Rule().BeforePlayerMoveContentActivity,
                  [this](const Ref<ALiveContent>& held) { return held.Get() == this; });
  }
  if (_effect) _effect->Kill();
  _effect = nullptr;
  _slots.clear();
  invokeSlot = nullptr;
  AChipMix::OnKill();
}

}  // namespace ember
