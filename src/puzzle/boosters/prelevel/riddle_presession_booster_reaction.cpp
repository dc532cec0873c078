/*
 * Places a single riddle bomb, on a flatter path than the base class uses by default. Unlike the
 * coloured bombs it is neither repainted nor lifted to the foreground layer, so React makes and
 * shows it directly instead of through MakeInColour. Cell and template are both found before the
 * booking, and since the booking clears the choice, later calls return at once.
 */
#include "puzzle/boosters/prelevel/riddle_presession_booster_reaction.h"

#include "engine/core/engine_log.h"
#include "engine/routines/waits.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/match3_root.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/boosters/prelevel/presession_booster_use.h"

namespace ember {
namespace {

constexpr float kPercent = 0.5f;
constexpr float kPower = 1.5f;

}  // namespace

RiddlePresessionBoosterReaction::RiddlePresessionBoosterReaction(ember::Match3Root& match3Root)
    : APlacingPresessionBoosterReaction(match3Root) {
  Percent = kPercent;
  Power = kPower;
}

Routine RiddlePresessionBoosterReaction::React(SlotManager& slotManager) {
  const PresessionBoosterUse& use = PresessionBoosterUse::Riddle;
  if (!use.IsChosen()) co_return;
  CollectTargets(slotManager);
  Slot* target = ChooseTarget();
  // With no plain cell nothing is booked, so the booster stays chosen for a later call.
  if (!target) {
    PlayPortal(false);
    co_yield ReactionResult::Gravity;
    co_return;
  }
  // A booster is spent only for a bomb that can be made; without its template it stays chosen.
  AChip* reference = Match3Root->Content().GetPrefab<AChip>(kRiddleBomb);
  if (!reference) {
    EngineLog::Warning("The puzzle's catalogue has no riddle bomb; the pre-level riddle waits");
    co_return;
  }

  PlayPortal(true);
  Match3Root->BoosterAssistant().PreboosterWasUsed = true;
  use.Book(Match3Root->BoosterAssistant());
  // Taken before the bomb is made in the same cell, because the landing has to remove this chip.
  const Ref<AChip> oldChip = target->Chip();
  auto* bomb = dynamic_cast<AChip*>(
      Match3Root->FieldAssistant().CreateNewContent(reference, target, Vec3(0, 0, 0), ItemColor::Unknown));
  if (bomb) {
    ShowAtStart(*bomb, false);
    co_await FlyWhenShown({.object = *bomb, .replaced = oldChip, .cell = *target}, false);
  } else {
    DropTarget(*target);
  }
  while (AnyFlying()) co_await NextFrame{};
  PlayPortal(false);
  co_yield ReactionResult::Gravity;
}

}  // namespace ember
