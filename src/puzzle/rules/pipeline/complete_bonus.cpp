/*
 * Spends leftover moves on bombs and then sets off the bombs on the board, one run at a time. A
 * run picks random plain cells, burns a move for each, and places its bomb at once or when a
 * flying effect lands. The shared list of targets ties the flights to the run: each landing
 * removes its cell, and the run goes on to the explosions only when the list is empty. Whether the
 * run did anything is remembered, and the completion test reads it to end the bonus.
 */
#include "puzzle/rules/pipeline/complete_bonus.h"

#include <algorithm>
#include <memory>

#include "engine/scene/cast_memo.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/board/utils/scene_helpers.h"
#include "puzzle/features/bombs/i_bomb.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/ui/effects/collection_effect.h"

namespace ember {
namespace {

constexpr float kBombInterval = 0.1f;
constexpr float kExplosionInterval = 0.2f;

/// A cell that the bonus may turn into a bomb: a plain chip, with nothing over it.
bool HoldsPlainChip(const Slot& slot) {
  return !slot.Block && !slot.Cover && slot.Chip() && slot.Chip()->DefaultContent();
}

}  // namespace

void BombsBonus::Describe(Fields& fields) {
  CompleteBonus::Describe(fields);
  fields("bombsCount", bombsCount);
  fields("bombTypes", bombTypes);
  fields("nodeEffect", nodeEffect);
}

std::vector<Slot*> BombsBonus::FindTargets() {
  std::vector<Slot*> targets;
  for (const auto& [position, slot] : SlotManager().AllActive) {
    if (slot && HoldsPlainChip(*slot)) targets.push_back(slot.Get());
  }
  return targets;
}

void BombsBonus::PlaceBomb(Slot& slot, AChip& bomb) { FieldAssistant().Add(&bomb, &slot, ItemColor::Unknown, true); }

void BombsBonus::FlyBomb(Slot& slot, const TemplateRef<AChip>& kind, Vec3 from,
                         const std::shared_ptr<std::vector<Slot*>>& targets) {
  auto* effect = Content().Emit<CollectionEffect>(&nodeEffect.Root());
  const Ref<AChip> bomb = kind ? &*kind : nullptr;
  const Ref<Slot> cell = &slot;
  const Ref<BombsBonus> self = this;
  const auto land = [self, targets, cell, bomb] {
    // The cell leaves the list even when there is no bomb to place, because `Logic` waits for the
    // list to empty.
    std::erase(*targets, cell.Get());
    if (self && cell && bomb) self->PlaceBomb(*cell, *bomb);
  };
  // With no effect to carry the bomb, it lands at once, so the run cannot wait for a flight that
  // never started.
  if (!effect) return land();
  effect->GetNode().SetPosition(from);
  effect->SetTarget(slot.GetNode());
  effect->SetItem(bomb.Get(), slot.Color());
  effect->onReach = land;
  effect->Play();
}

Routine BombsBonus::Logic() {
  SessionInfo& session = *Current();
  // With 20 moves left and a limit of 8, successive runs take 8, 8 and 4 moves, as long as each
  // finds enough plain chips.
  const int count = std::min(session.GetMovesCount(), bombsCount);
  Node* emitter = ObjectTag::GetFirst(kEmitterTag);
  // Flights that land take their cells off this list, and may outlive the run.
  const auto targets = std::make_shared<std::vector<Slot*>>(FindTargets());
  while (static_cast<int>(targets->size()) > count) {
    targets->erase(targets->begin() + M3Random::Range(0, static_cast<int>(targets->size()) - 1));
  }
  // The random removals leave the remaining cells in board order; the shuffle makes the bombs
  // appear in a random order too.
  M3Random::Shuffle(*targets);
  const bool placesBombs = !targets->empty();

  // A copy is walked because landings erase from the shared list while this loop is suspended
  // between bombs.
  const std::vector<Slot*> order = *targets;
  for (Slot* slot : order) {
    session.BurnMove();
    const TemplateRef<AChip> kind = M3Random::RandomElement(bombTypes);
    if (nodeEffect && emitter) {
      FlyBomb(*slot, kind, emitter->Position(), targets);
    } else {
      std::erase(*targets, slot);
      if (kind) PlaceBomb(*slot, *kind);
    }
    co_await Seconds{kBombInterval};
  }
  co_await WaitUntil([&targets] { return targets->empty(); });

  Current()->Rule().MatchDate += 1;
  co_await Seconds{kBombInterval};
  // Asked before the explosions, since afterwards the bombs that were set off may be gone and the
  // run would look idle.
  const bool setsBombsOff = !FindPowerups().empty();
  co_await StartRoutine(CollapseAllPowerups());
  _lastRunIdle = !placesBombs && !setsBombsOff;
}

Routine BombsBonus::CollapseAllPowerups() {
  // The list is taken once, so bombs that appear during the explosions are not added to it.
  std::vector<IBomb*> bombs = FindPowerups();
  while (true) {
    if (bombs.empty()) {
      co_await Seconds{kExplosionInterval};
      co_return;
    }
    // A bomb caught by another's blast is dropped here. If A, B and C start and A sets off B, then
    // A goes at 0 s, C at 0.2 s, and the routine ends at 0.6 s after the last pauses.
    std::erase_if(bombs, [](IBomb* bomb) { return dynamic_cast<ASlotContent&>(*bomb).IsDestroying(); });
    if (!bombs.empty()) {
      IBomb* bomb = M3Random::RandomElement(bombs);
      bomb->Explode();
      std::erase(bombs, bomb);
    }
    co_await Seconds{kExplosionInterval};
  }
}

std::vector<IBomb*> BombsBonus::FindPowerups() {
  std::vector<IBomb*> bombs;
  for (ALiveContent* content : RuntimeContentManager()->GetAll<ALiveContent>()) {
    auto* slotContent = CastMemo<ASlotContent>::Cast(content);
    auto* bomb = CastMemo<IBomb>::Cast(content);
    if (bomb && slotContent && slotContent->IsActiveContent()) bombs.push_back(bomb);
  }
  return bombs;
}

bool BombsBonus::IsComplete() {
  // With no kinds to draw from, a run could not choose a bomb.
  if (bombTypes.empty()) return true;
  // Moves may remain with no plain chip to turn into a bomb; the bonus would then run for ever.
  if (_lastRunIdle) return true;
  return Current()->OutOfLimit() && FindPowerups().empty();
}

}  // namespace ember
