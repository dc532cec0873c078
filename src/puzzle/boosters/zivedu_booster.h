/// After a tap anywhere on the board, flies a simple bomb, a cross bomb and an airplane onto three random plain chips,
/// each in a colour of its own. With fewer candidates it flies fewer, and is spent all the same.
#pragma once

#include "puzzle/boosters/a_flying_chips_booster.h"

namespace ember {

class ZiveduBooster final : public AFlyingChipsBooster {
 public:
  /// The chips it brings, in the order in which they fly.
  static constexpr const char* kFlownChips[] = {"SimpleBomb", "CrossBomb", "Airplane"};

 private:
  bool FlyChips() override;
  const char* UseCountKey() const override { return "Zivedu"; }
};

}  // namespace ember
