/// Adds five moves at once, each carried by an effect that flies to the move counter.
#pragma once

#include "engine/assets/asset_ref.h"
#include "puzzle/boosters/a_single_use_booster.h"

namespace ember {

class ExtraMovesBooster final : public ASingleUseBooster {
 public:
  static constexpr float kStartDelay = 0.1f;
  static constexpr float kMoveInterval = 0.2f;

  int movesCount = 5;
  TemplateRef<> effect;

  Routine Logic() override;

  void Describe(Fields& fields) override;
};

}  // namespace ember
