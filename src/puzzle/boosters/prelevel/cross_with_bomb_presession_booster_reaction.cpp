/*
 * Works through a queue of bomb names filled in the constructor. React takes a name off only once
 * its bomb has been made, so a turn that runs out of cells leaves the remainder for the next call.
 * The booster is booked when the queue is empty and nothing is flying any more, and the empty
 * queue then turns later calls away at the start.
 */
#include "puzzle/boosters/prelevel/cross_with_bomb_presession_booster_reaction.h"

#include "engine/routines/waits.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/match3_root.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/boosters/prelevel/presession_booster_use.h"
#include "puzzle/features/bombs/cross_bomb.h"
#include "puzzle/features/bombs/simple_bomb.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {

CrossWithBombPresessionBoosterReaction::CrossWithBombPresessionBoosterReaction(ember::Match3Root& match3Root)
    : APlacingPresessionBoosterReaction(match3Root) {
  // The bound itself counts as horizontal: a draw of 0.5 gives the horizontal bomb, 0.51 the
  // vertical one.
  const float draw = M3Random::Value();
  _boostersToSpawn = {draw <= kHorizontalChance ? kHorizontalBomb : kVerticalBomb, kSimpleBomb};
}

ASlotContent* CrossWithBombPresessionBoosterReaction::CreateProperBooster(const std::string& key, Slot& targetSlot) {
  ember::Content& content = Match3Root->Content();
  ASlotContent* reference = nullptr;
  if (key == kHorizontalBomb || key == kVerticalBomb) {
    reference = content.GetPrefab<CrossBomb>(key);
  } else if (key == kSimpleBomb) {
    reference = content.GetPrefab<SimpleBomb>(key);
  } else {
    return nullptr;
  }
  return Match3Root->FieldAssistant().CreateNewContent(reference, &targetSlot, Vec3(0, 0, 0), ItemColor::Unknown);
}

Routine CrossWithBombPresessionBoosterReaction::React(SlotManager& slotManager) {
  const PresessionBoosterUse& use = PresessionBoosterUse::CrossWithBomb;
  if (_boostersToSpawn.empty() || !use.IsChosen()) co_return;
  CollectTargets(slotManager);

  while (!_boostersToSpawn.empty()) {
    Slot* target = ChooseTarget();
    if (!target) break;
    PlayPortal(true);
    const Placement placement =
        MakeInColour(*target, [this](Slot& cell) { return CreateProperBooster(_boostersToSpawn.front(), cell); });
    // When nothing was made, the name stays in front and MakeInColour has already dropped the
    // cell, so the next pass tries another one. Each pass therefore shortens the queue or the
    // targets, and the loop ends.
    if (placement.object) {
      _boostersToSpawn.erase(_boostersToSpawn.begin());
      co_await FlyWhenShown(placement, true);
    }
    co_await Seconds{_spawnDelay};
  }

  while (AnyFlying()) co_await NextFrame{};
  // With a name left over, the choice stays set and nothing is spent, which lets the next call go
  // on.
  if (_boostersToSpawn.empty()) {
    Match3Root->BoosterAssistant().PreboosterWasUsed = true;
    use.Book(Match3Root->BoosterAssistant());
  }
  PlayPortal(false);
  co_yield ReactionResult::Gravity;
}

}  // namespace ember
