/*
 * Decides whether an explosion may hit a cell by comparing the birth date of its top content with
 * the session's match date, and pays out the coin of a bomb.
 */
#include "puzzle/features/bombs/explosion.h"

#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/coins_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/rules/pipeline/level_rule.h"

namespace ember {
namespace {

constexpr int kExplosionCoin = 1;

}  // namespace

std::optional<int> ExplosionStep::MatchDate(const Match3Root& object) {
  const SessionInfo* session = object.Current();
  return session ? std::optional(session->Rule().MatchDate) : std::nullopt;
}

bool ExplosionStep::HitCell(Slot& slot, std::optional<int> matchDate) {
  ASlotContent* top = slot.CurrentContent();
  // With a match date of 7, content born at 7 is passed over; an empty cell or a missing date goes
  // on to the hit.
  if (top && matchDate && top->BirthDate == *matchDate) return false;
  if (top) top->BirthDate = -1;
  slot.HitAndScore(HitReason::Explosion, false);
  return true;
}

void ExplosionStep::AddCoin(ASlotContent& bomb) {
  ember::CoinsAssistant* coins = bomb.RunTimeData ? bomb.RunTimeData->CoinsAssistant.Get() : nullptr;
  if (coins && coins->BaseRewardSet()) coins->AddCoinsToPool(kExplosionCoin, &bomb);
}

}  // namespace ember
