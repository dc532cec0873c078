/// The pre-level booster that puts a line bomb and then an area bomb on the board, each in the colour of the chip that
/// it replaces. Whether the line runs across or down is drawn when the level starts, whether or not the booster is
/// chosen, so that every level draws alike. What finds no cell waits for a later turn, and the booster is spent only
/// once both have landed.
#pragma once

#include <string>
#include <vector>

#include "puzzle/boosters/prelevel/a_placing_presession_booster_reaction.h"

namespace ember {

class CrossWithBombPresessionBoosterReaction final : public APlacingPresessionBoosterReaction {
 public:
  static constexpr const char* kHorizontalBomb = "HorizontalBomb";
  static constexpr const char* kVerticalBomb = "VerticalBomb";
  static constexpr const char* kSimpleBomb = "SimpleBomb";
  /// At most this draw makes the line horizontal.
  static constexpr float kHorizontalChance = 0.5f;

  explicit CrossWithBombPresessionBoosterReaction(ember::Match3Root& match3Root);

  Routine React(SlotManager& slotManager) override;
  /// Makes the bomb named `key` in `targetSlot`; null for a name that is not one of the three.
  ASlotContent* CreateProperBooster(const std::string& key, Slot& targetSlot);

  float _spawnDelay = 0.3f;
  /// Still to be placed, first name first.
  std::vector<std::string> _boostersToSpawn;
};

}  // namespace ember
