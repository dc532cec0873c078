/// After a tap anywhere on the board, flies a new riddle bomb onto a random plain chip, which it replaces.
#pragma once

#include "puzzle/boosters/a_flying_chips_booster.h"

namespace ember {

class RiddleBooster final : public AFlyingChipsBooster {
 public:
  /// The catalogue's riddle bomb.
  static constexpr const char* kBombName = "RiddleBomb";

 private:
  /// Only a bomb that flies is paid for: without a free cell or a bomb to fly the booster stays in the stock.
  bool FlyChips() override;
  const char* UseCountKey() const override { return "Riddle"; }
};

}  // namespace ember
