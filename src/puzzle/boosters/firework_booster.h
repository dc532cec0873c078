/// After a tap on a coloured cell, fires a rocket over the board; where it bursts, a strike flies to every cell of
/// that colour and hits it.
#pragma once

#include <vector>

#include "engine/assets/asset_ref.h"
#include "puzzle/boosters/a_multiple_use_booster.h"

namespace ember {

class FireworkBooster final : public AMultipleUseBooster {
 public:
  static constexpr float kPollSeconds = 0.1f;
  /// How far from the camera's middle the rocket may burst, along each axis.
  static constexpr float kBurstSpread = 2;

  TemplateRef<> rocketEffect;
  TemplateRef<> strikeEffect;

  void Initialize() override;
  Routine Logic() override;
  void OnClick(Slot& slot);

  void Describe(Fields& fields) override;

 private:
  Ref<Slot> _slot;
};

}  // namespace ember
