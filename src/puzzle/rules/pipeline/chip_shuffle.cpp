#include "puzzle/rules/pipeline/chip_shuffle.h"

#include "puzzle/board/contents/chip.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/rules/matching/match_three_swap_utils.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {

void ChipShuffle::Collect(const ember::SlotManager& slots) {
  _chips.clear();
  _slots.clear();
  for (const auto& [position, ref] : slots.AllActive) {
    Slot* slot = ref.Get();
    if (!slot) continue;
    AChip* chip = dynamic_cast<AChip*>(slot->CurrentContent());
    if (!chip || !ItemColorUtils::IsPhysicalColor(slot->Color()) || !dynamic_cast<IShuffled*>(chip)) continue;
    _chips.emplace_back(chip);
    _slots.push_back(slot);
  }
}

bool ChipShuffle::Run(LevelRule& rule, const ember::SlotManager& slots, bool immediate, int checkLoops) {
  Collect(slots);
  if (checkLoops < 1) return false;
  for (int attempt = 0; attempt < checkLoops; ++attempt) {
    // Each chip forgets its cell too: a chip set into its new cell would otherwise empty the cell it came from,
    // which may already hold its own new chip.
    for (const Ref<AChip>& chip : _chips) {
      chip->ParentRemove();
      chip->SetSlot(nullptr);
    }
    M3Random::Shuffle(_chips);
    for (std::size_t i = 0; i < _slots.size(); ++i) _slots[i]->SetChip(_chips[i].Get());
    if (MatchThreeSwapUtils::HasAnySolution(rule) || !rule.IsThereAnyMoves()) continue;
    for (const Ref<AChip>& chip : _chips) {
      if (immediate) {
        chip->SetLocalPosition({0, 0, 0});
      } else {
        chip->SetFalling(true);
      }
    }
    return true;
  }
  return false;
}

}  // namespace ember
