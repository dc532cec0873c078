/// A booster that waits for the player's target (a cell, two cells, or a tap anywhere on the board) and can be
/// cancelled while it waits. A cancelled use changes nothing and spends nothing.
#pragma once

#include <functional>
#include <vector>

#include "puzzle/boosters/a_booster.h"

namespace ember {

class Slot;

class AMultipleUseBooster : public ABooster {
 public:
  /// Only forgets an earlier cancel; the base's parenting does not run for these boosters.
  void Initialize() override { _canceled = false; }
  void Cancel() { _canceled = true; }
  bool IsCanceled() const { return _canceled; }

 protected:
  /// Whether this use is the booster tutorial's.
  bool IsTutorialUse() const;
  /// The tutorial's step has been taken; `clearFlag` also ends the tutorial's free use.
  void EndTutorialStep(bool clearFlag);
  /// Takes one from the stock, as the inventory entry of this booster's id, and asks for the save.
  void SpendOne();
  /// Raises this level's count of uses under `key`.
  void CountUse(const char* key);
  /// Lights the cells in play that `accepts` takes (all of them without a test) and returns them.
  std::vector<Ref<Slot>> LightTargets(const std::function<bool(const Slot&)>& accepts = {});
  static void UnlightTargets(const std::vector<Ref<Slot>>& targets);
  static bool Contains(const std::vector<Ref<Slot>>& targets, const Slot* slot);
  /// Raises the level rule's match number, so that what the booster makes now is new in this turn.
  void RaiseMatchDate();

  bool _canceled = false;
};

}  // namespace ember
