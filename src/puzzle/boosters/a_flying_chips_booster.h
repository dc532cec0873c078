/// A booster that waits for a tap anywhere on the board, then flies new special chips from its place on the HUD onto
/// random plain chips, which they replace. The use is paid for once the chips are in the air, and ends when they have
/// landed.
#pragma once

#include <vector>

#include "puzzle/boosters/a_multiple_use_booster.h"
#include "puzzle/boosters/flying_chips.h"

namespace ember {

class AChip;
class Node;

class AFlyingChipsBooster : public AMultipleUseBooster {
 public:
  static constexpr float kPollSeconds = 0.1f;

  ChipFlight Flight;

  Routine Logic() final;
  void OnTap() { _boosterConfirmed = true; }
  void BoosterFinished() final;

  void Describe(Fields& fields) override;

 protected:
  /// Launches this booster's chips; whether the use is to be paid for.
  virtual bool FlyChips() = 0;
  /// The key under which the level counts this booster's uses.
  virtual const char* UseCountKey() const = 0;

  bool HasTargets() const { return !_targets.empty(); }
  /// Draws one of the remaining targets and takes it out of the list. The drawn cell may be gone already.
  Ref<Slot> TakeRandomTarget();
  /// Flies `chip` onto `target`, from `start` or from the origin without one; on landing it takes the place of
  /// `replaced`.
  void Launch(AChip& chip, const Node* start, Slot& target, Ref<AChip> replaced);

 private:
  /// The cells in play with a plain chip of a real colour, neither blocked nor covered.
  void CollectTargets();
  void ListenForTap();
  void PayForUse();

  std::vector<Ref<Slot>> _targets;
  FlyingChips _flying;
  bool _boosterConfirmed = false;
};

}  // namespace ember
