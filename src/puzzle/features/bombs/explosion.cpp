#include "puzzle/features/bombs/explosion.h"

#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/session/coins_assistant.h"
#include "puzzle/board/slots/slot.h"

namespace ember {
namespace {

constexpr int kExplosionCoin = 1;

}  // namespace

bool ExplosionStep::HitCell(Slot& slot, int matchDate) {
  ASlotContent* top = slot.CurrentContent();
  if (top && top->BirthDate == matchDate) return false;
  if (top) top->BirthDate = -1;
  slot.HitAndScore(HitReason::Explosion, false);
  return true;
}

void ExplosionStep::AddCoin(ASlotContent& bomb) {
  ember::CoinsAssistant& coins = bomb.CoinsAssistant();
  if (coins.BaseRewardSet()) coins.AddCoinsToPool(kExplosionCoin, &bomb);
}

}  // namespace ember
