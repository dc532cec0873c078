/// After a tap anywhere on the board, flies a new riddle bomb onto a random plain chip, which it replaces.
#pragma once

#include <vector>

#include "puzzle/boosters/a_multiple_use_booster.h"
#include "puzzle/boosters/flying_chips.h"

namespace ember {

class RiddleBooster final : public AMultipleUseBooster {
 public:
  static constexpr float kPollSeconds = 0.1f;
  /// The catalogue's riddle bomb.
  static constexpr const char* kBombName = "RiddleBomb";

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
