/// Strikes the tapped cell and its eight neighbours at once: bombs among them go off, everything else takes an
/// explosion hit. The tapped cell is struck last.
#pragma once

#include <vector>

#include "engine/assets/asset_ref.h"
#include "puzzle/boosters/a_multiple_use_booster.h"

namespace ember {

class SlingshotBooster final : public AMultipleUseBooster {
 public:
  /// Before the booster listens to clicks, so that the tap that armed it is not taken for the target.
  static constexpr float kListenDelay = 0.3f;
  static constexpr float kPollSeconds = 0.1f;

  TemplateRef<> EffectPrefab;
  /// From the start of the effect to the strike.
  float EffectTime = 1;

  Routine Logic() override;
  void OnClick(Slot& slot);

  void Describe(Fields& fields) override;

 private:
  bool HasTarget() const;
  void Strike(Slot& center);

  Ref<Slot> _slot;
  std::vector<Ref<Slot>> _targets;
};

}  // namespace ember
