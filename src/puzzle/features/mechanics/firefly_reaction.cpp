/*
 * Pairs free fireflies with free plain chips at random, starts the flights and keeps the reaction
 * running until they are over. Both lists are members that each run fills afresh, and neither
 * outlives its use as a record of the board.
 */
#include "puzzle/features/mechanics/firefly_reaction.h"

#include <algorithm>

#include "puzzle/board/match3_root.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/features/mechanics/firefly_chip.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

bool SitsFree(const ASlotContent& content) {
  const Slot* slot = content.GetSlot();
  return slot && slot->IsActiveSlot && !slot->IsBlockedByContent();
}

}  // namespace

Routine FireflyReaction::React(SlotManager& /*slotManager*/) {
  const RuntimeContentManager* contents = Match3Root->RuntimeContentManager();
  if (!contents) co_return;
  contents->FindAllNoAlloc(_fireflyChips);
  if (_fireflyChips.empty()) co_return;
  contents->FindAllNoAlloc(_possibleChips);
  std::erase_if(_possibleChips, [](const SimpleChip* chip) { return !SitsFree(*chip); });
  std::erase_if(_fireflyChips, [](const FireflyChip* firefly) { return !SitsFree(*firefly); });
  std::vector<Ref<FireflyChip>> flying;
  for (FireflyChip* firefly : _fireflyChips) {
    // With three fireflies and two free chips, the third firefly stays where it is this turn.
    if (_possibleChips.empty()) continue;
    SimpleChip* target = M3Random::RandomElement(_possibleChips);
    std::erase(_possibleChips, target);
    firefly->FlyTo(*target->GetSlot());
    // Refs are kept for the wait, since a firefly may go while frames pass; an empty one counts as
    // landed.
    flying.emplace_back(firefly);
  }
  co_await NextFrame{};
  while (std::ranges::any_of(flying, [](const Ref<FireflyChip>& firefly) { return firefly && firefly->IsAnimating; })) {
    co_await NextFrame{};
  }
}

}  // namespace ember
