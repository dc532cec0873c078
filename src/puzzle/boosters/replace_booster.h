/// After a tap anywhere on the board, repaints every cell of one colour that is on the board to another colour of
/// the level. A board without plain chips, or a level with a single colour, leaves the booster unspent.
#pragma once

#include "engine/assets/asset_ref.h"
#include "puzzle/boosters/a_multiple_use_booster.h"

namespace ember {

class ReplaceBooster final : public AMultipleUseBooster {
 public:
  static constexpr float kPollSeconds = 0.1f;

  TemplateRef<> PalitraEffectPrefab;

  Routine Logic() override;
  void OnTap() { _boosterConfirmed = true; }
  void BoosterFinished() override;

  void Describe(Fields& fields) override;

 private:
  /// False, with a warning, when the level and the board offer no two colours to swap.
  bool CanRepaint() const;

  bool _boosterConfirmed = false;
};

}  // namespace ember
