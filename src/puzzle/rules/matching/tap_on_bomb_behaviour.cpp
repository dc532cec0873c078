/*
 * Turns taps into a two-step trigger for bombs. UpdateSelection takes each tap and either
 * remembers and highlights a bomb's cell or, when that cell is tapped again, hands over to
 * TapOnSelectedSlot and then drops the selection. The listeners added in the constructor clear the
 * same selection from outside, and stay registered until OnDestroy removes them.
 */
#include "puzzle/rules/matching/tap_on_bomb_behaviour.h"

#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/features/bombs/i_bomb.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/ui/tutorial/dialogue_helper.h"

namespace ember {

namespace {

/// A dialogue that engages this many cells or more takes the selection away.
constexpr int kEngagedForNoSelection = 2;

IBomb* BombIn(const Slot* slot) { return slot ? dynamic_cast<IBomb*>(slot->CurrentContent()) : nullptr; }

}  // namespace

TapOnBombBehaviour::TapOnBombBehaviour(MatchThreeSwapRule& rule) : _rule(rule) {
  DialogueHelper::EngagedSlotsChanged->Add(&_listening, [this](int count) { DialogueSlotsEngageHandler(count); });
  Project::OnBoosterActivated->Add(&_listening, [this] { BoosterActivatedHandler(); });
}

void TapOnBombBehaviour::SetSelectedSlot(Slot* selectedSlot) { _selectedSlot = selectedSlot; }

void TapOnBombBehaviour::UpdateSelection(Slot* pressedSlot) {
  if (!isSelectionAvailable) return;
  Slot* selected = _selectedSlot.Get();
  // Raised before the selection changes, so listeners get the tapped cell together with the one
  // selected until now.
  Project::OnTap->Raise(pressedSlot, selected);
  if (selected && selected == pressedSlot) {
    TapOnSelectedSlot();
    ClearSelection();
    return;
  }
  // Clearing first lets a tap on another bomb move the highlight instead of leaving two cells lit.
  ClearSelection();
  if (!BombIn(pressedSlot)) return;
  _selectedSlot = pressedSlot;
  pressedSlot->Highlight();
  pressedSlot->Select();
}

void TapOnBombBehaviour::TapOnSelectedSlot() {
  IBomb* bomb = BombIn(_selectedSlot.Get());
  SessionInfo* session = _rule.Current();
  // A bomb that does not go off by double tap costs no move; the caller still unselects it.
  if (!bomb || !bomb->ActivatesByDoubleTap() || !session) return;
  session->BurnMove();
  bomb->Explode();
  _rule.Mode = PlayingMode::Matching;
}

void TapOnBombBehaviour::ClearSelection() {
  if (Slot* selected = _selectedSlot.Get()) {
    selected->Unlight();
    selected->UnSelect();
  }
  _selectedSlot = nullptr;
}

void TapOnBombBehaviour::DialogueSlotsEngageHandler(int engagedCount) {
  // One engaged cell leaves selection on; two switch it off and drop the current one.
  isSelectionAvailable = engagedCount < kEngagedForNoSelection;
  if (!isSelectionAvailable) ClearSelection();
}

void TapOnBombBehaviour::OnDestroy() {
  Project::OnBoosterActivated->RemoveAll(&_listening);
  DialogueHelper::EngagedSlotsChanged->RemoveAll(&_listening);
}

}  // namespace ember
