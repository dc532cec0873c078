/// After a tap anywhere on the board, flies a simple bomb, a cross bomb and an airplane onto three random plain chips,
/// each in a colour of its own. With fewer candidates it flies fewer, and is spent all the same.
#pragma once

#include <vector>

#include "puzzle/boosters/a_multiple_use_booster.h"
#include "puzzle/boosters/flying_chips.h"

namespace ember {

class ZiveduBooster final : public AMultipleUseBooster {
 public:
  static constexpr float kPollSeconds = 0.1f;
  /// The chips it brings, in the order in which they fly.
  static constexpr const char* kFlownChips[] = {"SimpleBomb", "CrossBomb", "Airplane"};

  ChipFlight Flight;

  Routine Logic() override;
  void OnTap() { _boosterConfirmed = true; }
  void BoosterFinished() override;

  void Describe(Fields& fields) override;

 private:
  std::vector<Ref<Slot>> _targets;
  FlyingChips _flying;
  bool _boosterConfirmed = false;
};

}  // namespace ember
