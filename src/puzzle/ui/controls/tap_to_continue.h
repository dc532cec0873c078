/// The prompt of the end-of-level bonus. A tap skips the rest of the bonus and settles the level's coins at once by an
/// estimate of what the bonus would still have paid.
#pragma once

#include "puzzle/board/match3_root.h"

namespace ember {

class LevelRule;

class TapToContinue final : public Match3Root {
 public:
  Ref<Node> tapToContinueObject;
  Ref<LevelRule> levelRule;

  void SetGUIState(bool isShown);
  /// The player's tap, or with `fromFinal` the rule's last word once the level is won.
  void TapAndContinue(bool fromFinal);
  /// Never less than the pool plus the special chips on the board; draws once from the seeded generator.
  int CalcFinalCoins(int coins, int colors, int bonus, int moves) const;

  void Describe(Fields& fields) override;
};

}  // namespace ember
