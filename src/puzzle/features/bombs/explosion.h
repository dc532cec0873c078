/// The rules that every bomb of the board shares when it goes off.
#pragma once

#include <optional>

namespace ember {

class ASlotContent;
class Match3Root;
class Slot;

class ExplosionStep final {
 public:
  /// The shock wave of an area bomb reaches this many cells of its radius; the chips there are pushed aside.
  static constexpr float kAreaWaveReach = 3;
  static constexpr float kAreaWaveForce = 100;
  /// The shock wave at each cell that a line reaches.
  static constexpr float kLineWaveRadius = 3;
  static constexpr float kLineWaveForce = 13;

  /// The match step that the running level resolves; none outside a level, where nothing counts as new.
  static std::optional<int> MatchDate(const Match3Root& object);

  /// Hits `slot` as an explosion hits it, unless what lies on top was born in the match step being resolved: a bomb
  /// made by the same match is not hit by the explosion that made room for it. Answers whether the cell was hit.
  static bool HitCell(Slot& slot, std::optional<int> matchDate);

  /// A bomb that goes off once the level's base reward is in the pool adds a coin to it, shown at the bomb's cell.
  static void AddCoin(ASlotContent& bomb);
};

}  // namespace ember
