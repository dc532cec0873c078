/// A pre-level booster that no offer sells yet: three rockets and a riddle bomb. It knows its objects and its cells,
/// but places nothing and spends nothing.
#pragma once

#include <string>
#include <vector>

#include "puzzle/boosters/prelevel/a_placing_presession_booster_reaction.h"

namespace ember {

class RiddleWithRocketsPresessionBoosterReaction final : public APlacingPresessionBoosterReaction {
 public:
  static constexpr const char* kRocketChip = "RocketChip";
  static constexpr const char* kRiddle = "Riddle";
  static constexpr int kRockets = 3;

  explicit RiddleWithRocketsPresessionBoosterReaction(ember::Match3Root& match3Root);

  /// Ends at once.
  Routine React(SlotManager& slotManager) override;
  /// Makes the object named `key` in `targetSlot`; null for any other name.
  ASlotContent* CreateProperBooster(const std::string& key, Slot& targetSlot);

  float _spawnDelay = 0.3f;
  std::vector<std::string> _boostersToSpawn;
};

}  // namespace ember
