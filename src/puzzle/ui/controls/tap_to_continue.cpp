/*
 * Settles the coin pool from the level's design and the bonus chips on the board. `TapAndContinue`
 * gathers these, lets `CalcFinalCoins` weigh a random estimate against a guaranteed floor, and
 * writes the result back to the pool. A player's tap also signals the level rule and hides the
 * prompt.
 */
#include "puzzle/ui/controls/tap_to_continue.h"

#include <cmath>

#include "engine/scene/scene_fields.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/session/coins_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

struct CoinFactor {
  int colors;
  float low;
  float high;
};

// Levels with fewer colours cascade more, so each leftover move or bomb is worth a little more.
constexpr CoinFactor kFactors[] = {{5, 1.15f, 1.2f}, {6, 1.1f, 1.15f}, {7, 1.05f, 1.12f}};
// Used for any count but 5, 6 and 7; its own 0 is never compared.
constexpr CoinFactor kOtherColors{0, 1.2f, 1.25f};

const CoinFactor& FactorFor(int colors) {
  for (const CoinFactor& factor : kFactors) {
    if (factor.colors == colors) return factor;
  }
  return kOtherColors;
}

}  // namespace

void TapToContinue::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("tapToContinueObject", tapToContinueObject);
  fields("levelRule", levelRule);
  fields.Action("TapAndContinue", this, &TapToContinue::TapAndContinue);
}

void TapToContinue::SetGUIState(bool isShown) {
  if (tapToContinueObject) tapToContinueObject->SetActive(isShown);
}

void TapToContinue::TapAndContinue(bool fromFinal) {
  SessionInfo* session = Current();
  if (!session) return;
  const int bonus = SlotManager().CountBonus();
  ember::CoinsAssistant& coins = CoinsAssistant();
  coins.CoinsRewardPool =
      CalcFinalCoins(coins.CoinsRewardPool, session->Design().ColorsCount(), bonus, session->Design().movesCount);
  // The final call only settles the coins: the rule's flag and the prompt stay as they are.
  if (fromFinal) return;
  if (levelRule) levelRule->tapToContinue = true;
  SetGUIState(false);
}

int TapToContinue::CalcFinalCoins(int coins, int colors, int bonus, int moves) const {
  const CoinFactor& factor = FactorFor(colors);
  float ratio = M3Random::Range(factor.low, factor.high);
  const bool doubled = levelRule && levelRule->IsDoubleReward;
  if (doubled) ratio *= 2;
  // With six colours, a ratio of 1.12, 3 bonus chips and 5 moves, 1.12 * 9 is 10.08, rounded up to
  // 11. A pool of 4 has a floor of 7, so 11 is paid; a pool of 10 has a floor of 13, which wins.
  // The added 1 keeps the estimate above zero with nothing left.
  const int estimate = static_cast<int>(std::ceil(ratio * static_cast<float>(bonus + moves + 1)));
  const int specials = SlotManager().CountBonus();
  const int floor = coins + (doubled ? 2 * specials : specials);
  return std::max(floor, estimate);
}

}  // namespace ember
