/// What a pre-level booster reads and writes in the player's stock when a level starts: whether the player chose it,
/// whether an endless period pays for it, and the booking of one use.
///
/// A use is taken from the stock unless an endless period runs for the booster; then nothing is spent or counted, and
/// the spend is reported as an endless one.
#pragma once

#include "economy/reward_type.h"

namespace ember {

class BoosterAssistant;
class PlayerDataContext;
struct BoosterInfo;

struct PresessionBoosterUse final {
  /// The booster's inventory id.
  const char* Id;
  /// The player-data flag that holds while no endless period runs for it.
  bool PlayerDataContext::*NoEndlessPeriod;
  /// The level's usage count that a use from the stock raises.
  const char* CounterKey;
  RewardType StockReward;
  RewardType EndlessReward;

  static const PresessionBoosterUse CrossWithBomb;
  static const PresessionBoosterUse Riddle;
  static const PresessionBoosterUse TwoAirplanes;

  /// True while an endless period runs for this booster.
  bool IsEndless() const;
  /// The player's entry, made empty and locked when missing.
  BoosterInfo& Entry() const;
  /// Whether the player chose it and either owns one or has an endless period.
  bool IsChosen() const;
  /// Books one use: takes it from the stock (unless endless), clears the choice, counts it, reports the spend and asks
  /// for the save.
  void Book(BoosterAssistant& runner) const;
};

}  // namespace ember
