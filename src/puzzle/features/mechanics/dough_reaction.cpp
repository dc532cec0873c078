/*
 * Spreads dough by at most one cell a run. React first uses up a pending skip flag, `Crushed` or
 * `SkipNextSpawn`; failing that, it gathers the sources, lists the cells beside them, narrows
 * these to the best kind of chip present and turns one into dough. The source and target lists
 * hold raw slot pointers and are refilled from scratch on each run that gets past the flags. The
 * goal's count is refreshed when a flag is used up and when dough is placed.
 */
#include "puzzle/features/mechanics/dough_reaction.h"

#include <algorithm>

#include "puzzle/board/contents/chip.h"
#include "puzzle/board/contents/final_cast.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/match3_root.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/blockers/wall.h"
#include "puzzle/features/bombs/airplane.h"
#include "puzzle/features/bombs/cross_bomb.h"
#include "puzzle/features/bombs/i_bomb.h"
#include "puzzle/features/bombs/riddle_bomb.h"
#include "puzzle/features/bombs/simple_bomb.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/features/generation/probability/probability_runtime.h"
#include "puzzle/features/goals/dough_goal.h"
#include "puzzle/features/mechanics/dough_animation_events.h"
#include "puzzle/features/mechanics/dough_chip.h"
#include "puzzle/features/mechanics/dough_spawner.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

// A null content gives false, so an empty cell, though CanTake lets it through, matches no kind
// and is never chosen.
template <class T>
bool IsOfKind(const ASlotContent* content) {
  return dynamic_cast<const T*>(content) != nullptr;
}

bool IsSource(const Slot& slot) {
  return FinalCast<DoughChip>(slot.CurrentContent()) || FinalCast<DoughSpawner>(slot.Block.Get());
}

}  // namespace

DoughReaction::DoughReaction(ember::Match3Root& match3Root)
    : Reaction(match3Root),
      _prioritizedTypes{&IsOfKind<SimpleChip>, &IsOfKind<Airplane>, &IsOfKind<CrossBomb>, &IsOfKind<SimpleBomb>,
                        &IsOfKind<RiddleBomb>} {}

// One flag is used up per run: with both set, `SkipNextSpawn` stays up and costs the next run as
// well. Gravity is yielded only after a spread; the early exits yield nothing.
Routine DoughReaction::React(SlotManager& slotManager) {
  if (*DoughChip::Crushed) {
    CorrectCountGoalDoughs();
    *DoughChip::Crushed = false;
    co_return;
  }
  if (*DoughSpawner::SkipNextSpawn) {
    CorrectCountGoalDoughs();
    *DoughSpawner::SkipNextSpawn = false;
    co_return;
  }
  CollectSources(slotManager);
  if (_doughSlots.empty()) co_return;
  CollectTargets();
  if (_possibleTargets.empty()) co_return;
  const std::vector<Slot*> preferred = PreferredTargets();
  if (preferred.empty()) co_return;
  RandomSpawnDough(preferred);
  co_yield ReactionResult::Gravity;
}

// Clearing both lists here keeps `PossibleTargets()` from showing cells of an earlier run when no
// source is left.
void DoughReaction::CollectSources(SlotManager& slotManager) {
  _doughSlots.clear();
  _possibleTargets.clear();
  for (const auto& [position, ref] : slotManager.AllActive) {
    if (Slot* slot = ref.Get(); slot && IsSource(*slot)) _doughSlots.push_back(slot);
  }
}

void DoughReaction::CollectTargets() {
  // No cell is left out for being listed already: a cell beside two sources is twice as likely to be drawn.
  for (Slot* source : _doughSlots) {
    for (const Side side : SideExtension::OnlyStraightSides) {
      Slot* neighbour = source->NearSlot.Get(side);
      if (CanTake(*source, side, neighbour)) _possibleTargets.push_back(neighbour);
    }
  }
}

// Walls are asked from the source's side, then the neighbour is tested for null before it is read.
// Other sources are refused, so dough never replaces dough or a pot.
bool DoughReaction::CanTake(const Slot& source, Side side, const Slot* neighbour) const {
  if (Wall::IsBlocking(source, side)) return false;
  if (!neighbour || !neighbour->IsActiveSlot || neighbour->IsBlockedByContent() || IsSource(*neighbour)) return false;
  const AChip* chip = neighbour->Chip();
  // A chip that is neither plain nor a bomb stops the dough.
  if (chip && !dynamic_cast<const SimpleChip*>(chip) && !dynamic_cast<const IBomb*>(chip)) return false;
  return !HasChipInGoalButNotInDrop(*neighbour);
}

// Repeated entries are kept, so the weighting of the list survives the narrowing. With three plain
// chips, one of them between two sources, the result has four entries and that chip holds two of
// them. Bombs are looked at only when no plain chip is listed.
std::vector<Slot*> DoughReaction::PreferredTargets() const {
  for (const auto isOfKind : _prioritizedTypes) {
    std::vector<Slot*> ofKind;
    for (Slot* candidate : _possibleTargets) {
      if (isOfKind(candidate->Chip())) ofKind.push_back(candidate);
    }
    if (!ofKind.empty()) return ofKind;
  }
  return {};
}

// True only when every test agrees: a plain chip, a colour missing from the pool and a goal that
// collects it. Without a probability table or a session the answer is false, which leaves the cell
// open to dough.
bool DoughReaction::HasChipInGoalButNotInDrop(const Slot& slot) const {
  const auto* chip = dynamic_cast<const SimpleChip*>(slot.Chip());
  if (!chip) return false;
  const ProbabilityRuntime* table = Match3Root->FieldAssistant().MainProbabilityRuntime.get();
  if (!table) return false;
  const std::vector<ItemColor>& pool = table->ColorsPool();
  if (std::ranges::find(pool, chip->Color()) != pool.end()) return false;
  const SessionInfo* session = Match3Root->Current();
  if (!session) return false;
  return std::ranges::any_of(session->Goals(),
                             [chip](const Ref<ALevelGoal>& goal) { return goal && goal->CanCollectIt(*chip); });
}

void DoughReaction::RandomSpawnDough(const std::vector<Slot*>& possibleTargets) {
  Slot* chosen = M3Random::RandomElement(possibleTargets);
  if (!chosen) return;
  for (const Side side : SideExtension::OnlyStraightSides) {
    const Slot* neighbour = chosen->NearSlot.Get(side);
    // Only the first pot found beside the cell plays its animation, even if several touch it.
    if (auto* pot = neighbour ? dynamic_cast<DoughSpawner*>(neighbour->Block.Get()) : nullptr) {
      pot->ShowDough();
      break;
    }
  }
  // Read before Add puts dough in the cell, because the dough's animation events need the old chip
  // as their `KillTarget`.
  AChip* swallowed = chosen->Chip();
  Match3Root->FieldAssistant().Add<DoughChip>(chosen->Position, ItemColor::Unknown);
  if (auto* events = chosen->GetNode().GetInChildren<DoughAnimationEvents>(Among::All)) events->KillTarget = swallowed;
  CorrectCountGoalDoughs();
}

// The first dough goal whose target template carries a DoughChip gets the count. The cells come
// from `All`, not from the `AllActive` used to find sources.
void DoughReaction::CorrectCountGoalDoughs() {
  const SessionInfo* session = Match3Root->Current();
  if (!session) return;
  DoughGoal* goal = nullptr;
  for (const Ref<ALevelGoal>& candidate : session->Goals()) {
    auto* dough = candidate.As<DoughGoal>();
    if (dough && dough->target && dough->target.Root().Get<DoughChip>()) {
      goal = dough;
      break;
    }
  }
  if (!goal) return;
  int doughCells = 0;
  for (const auto& [position, ref] : Match3Root->SlotManager().All) {
    const Slot* slot = ref.Get();
    // A dough being destroyed was counted by the goal when its destruction began.
    const auto* dough = slot ? dynamic_cast<const DoughChip*>(slot->Block.Get()) : nullptr;
    if (dough && !dough->IsDestroying()) ++doughCells;
  }
  goal->UpdateCount(doughCells);
}

}  // namespace ember
