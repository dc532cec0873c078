/*
 * Chooses which of two swapped chips leads, keeps the routine that its `Mixing` returns for the
 * partner, and later awaits that routine as the mix's destruction. `Prepare` comes first:
 * `Destroying` moves the stored routine out, so one preparation serves one run.
 */
#include "puzzle/rules/mixes/mixable_a_chip_mix.h"

#include "engine/core/engine_log.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/bombs/i_mixable.h"
#include "puzzle/features/bombs/node_bomb.h"
#include "puzzle/rules/matching/match_three_swap_utils.h"

namespace ember {

void MixableAChipMix::Prepare(AChip* firstChip, AChip* secondChip) {
  AttendantMatch = nullptr;
  _isPrepared = false;
  _leader = nullptr;
  auto* a = dynamic_cast<IMixable*>(firstChip);
  auto* b = dynamic_cast<IMixable*>(secondChip);
  if (!a && !b) {
    EngineLog::Error("IMixableChipMix: one of mixed chips must implement IMixable interface");
    return;
  }
  // Equal priorities, such as 2 and 2, fail the strict comparison and the second chip leads; a
  // lone mixable chip leads whatever its priority.
  const bool firstLeads = a && (!b || a->GetMixingLogicPriority() > b->GetMixingLogicPriority());
  AChip* leader = firstLeads ? firstChip : secondChip;
  AChip* partner = firstLeads ? secondChip : firstChip;
  if (auto* nodeBomb = dynamic_cast<NodeBomb*>(leader); nodeBomb && firstChip && secondChip) {
    AttendantMatchSetup(*nodeBomb, *firstChip, *secondChip);
  }
  _leader = leader;
  _logic = dynamic_cast<IMixable*>(leader)->Mixing(partner);
  _isPrepared = true;
}

void MixableAChipMix::AttendantMatchSetup(NodeBomb& nodeBomb, AChip& firstChip, AChip& secondChip) {
  Slot* from = firstChip.GetSlot();
  Slot* to = secondChip.GetSlot();
  if (!from || !to) return;
  Slot* bombCell = &nodeBomb == &firstChip ? from : to;
  const Move move{from->Position, to->Position};
  ember::SlotManager& slots = SlotManager();
  // A trial swap: the partner now stands in the bomb's old cell, where the match is looked for.
  // The same move made again below puts both chips back.
  MatchThreeSwapUtils::MakeSwap(slots, move);
  AttendantMatch = MatchThreeSwapUtils::MatchAnalyze(bombCell, slots, true);
  nodeBomb.AttendantMatch = AttendantMatch;
  MatchThreeSwapUtils::MakeSwap(slots, move);
}

Routine MixableAChipMix::Destroying() { co_await std::move(_logic); }

void MixableAChipMix::OnKill() {
  _logic = Routine();
  _leader = nullptr;
  _isPrepared = false;
  AChipMix::OnKill();
}

}  // namespace ember
